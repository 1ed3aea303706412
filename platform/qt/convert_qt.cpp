// Texts, fonts and colours between the program's terms and Qt's.
#include <QFontMetrics>
#include <QGuiApplication>
#include <QVariant>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <map>
#include <string>

#include "platform/qt/native_gui.h"
#include "platform/wfont.h"

QString to_qstring(const WString& text) { return QString::fromStdString(text.to_utf8()); }

QString qt_path(const WFilePath& path) { return QString::fromStdString(path.native()); }

QString qt_path_text(const WString& path_text) { return QString::fromStdString(native_path(path_text)); }

WString from_qstring(const QString& text) { return WString::from_utf8(text.toStdString()); }

bool shown_as_given(const WString& text) {
  // Eight bytes at a time: a list fills thousands of rows, each looked at this way.
  const std::string& bytes = text.str();
  const char* at = bytes.data();
  std::size_t left = bytes.size();
  constexpr std::uint64_t ones = 0x0101010101010101ull, highs = 0x8080808080808080ull, returns = 0x0D0D0D0D0D0D0D0Dull;
  for (; left >= 8; at += 8, left -= 8) {
    std::uint64_t word = 0;
    std::memcpy(&word, at, 8);
    // A byte of 128 or more, or a byte that is zero once the carriage returns are taken
    // out (the word has none of its own high bits set here, so no borrow crosses bytes).
    const std::uint64_t no_returns = word ^ returns;
    if ((word & highs) != 0 || ((no_returns - ones) & ~no_returns & highs) != 0) return false;
  }
  for (; left > 0; ++at, --left)
    if (static_cast<unsigned char>(*at) >= 0x80 || *at == '\r') return false;
  return true;
}

QString display_text(const WString& text) {
  // Plain ASCII is the same in every code page and needs no conversion: long lists of
  // names are nearly all of it.
  if (shown_as_given(text)) {
    const std::string& bytes = text.str();
    return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
  }
  QString shown = to_qstring(text);
  shown.remove(QChar('\r'));
  return shown;
}

QColor qt_color(WColor color) { return QColor(color.red, color.green, color.blue); }

void set_enabled_look(QPalette& palette, QPalette::ColorRole role, WColor color) {
  for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
    palette.setColor(group, role, qt_color(color));
}

WFontSpec WFontSpec::parse(const WString& descriptor) {
  WFontSpec spec;
  std::vector<std::string> parts;
  std::string part;
  for (char c : descriptor.str()) {
    if (c == '.') {
      parts.push_back(part);
      part.clear();
    } else {
      part += c;
    }
  }
  parts.push_back(part);

  std::size_t next = 0;
  const std::string& first = parts[0];
  bool numeric = !first.empty() && std::all_of(first.begin(), first.end(), [](unsigned char c) { return std::isdigit(c); });
  if (numeric) {
    // Read with saturation: an absurd size is the largest, never an overflow.
    long points = 0;
    for (char c : first) points = std::min(points * 10 + (c - '0'), 500L);
    spec.points = std::clamp(static_cast<int>(points), 1, 500);
    next = 1;
  } else {
    spec.points = 10;  // "System.Bold": the system font's size
  }
  if (next < parts.size() && !parts[next].empty()) spec.face = WString(parts[next]);
  for (std::size_t i = next + 1; i < parts.size(); ++i) {
    WString style = WString(parts[i]).lower();
    if (style == "bold") spec.bold = true;
    else if (style == "semibold") spec.semibold = true;
    else if (style == "italic") spec.italic = true;
    else if (style == "underline") spec.underline = true;
  }
  return spec;
}

WString WFontSpec::family() const {
  static const struct { const char* face; const char* family; } kFaces[] = {
      {"ms sans serif", "Liberation Sans"}, {"microsoft sans serif", "Liberation Sans"},
      {"arial", "Liberation Sans"},         {"system", "Liberation Sans"},
      {"impact", "Liberation Sans"},        {"britannic bold", "Liberation Sans"},
      {"times new roman", "Liberation Serif"}, {"times", "Liberation Serif"},
      {"ms serif", "Liberation Serif"},     {"courier new", "Liberation Mono"},
      {"courier", "Liberation Mono"},       {"courrier", "Liberation Mono"},
      {"fixedsys", "Liberation Mono"},
  };
  WString key = face.lower();
  for (const auto& f : kFaces)
    if (key == f.face) return f.family;
  return face;
}

int WFontSpec::pixel_size() const { return (points * 96 + 36) / 72; }

QFont qt_font(const WString& descriptor) {
  WFontSpec spec = WFontSpec::parse(descriptor);
  QFont font(to_qstring(spec.family()));
  font.setPixelSize(spec.pixel_size());
  // Every property set, so that nothing is inherited from the font of the form.
  font.setWeight(spec.bold ? QFont::Bold : spec.semibold ? QFont::DemiBold : QFont::Normal);
  font.setItalic(spec.italic);
  font.setUnderline(spec.underline);
  return font;
}

WSize dialog_base_units(const WString& font_descriptor) {
  // Measuring a font's letters costs far more than making a form: every form opens with
  // its font's units measured once per run.
  static std::map<std::string, WSize> measured;
  if (auto known = measured.find(font_descriptor.str()); known != measured.end()) return known->second;
  QFontMetrics metrics(qt_font(font_descriptor));
  int letters = metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
  const WSize units{(letters / 26 + 1) / 2, metrics.height()};
  measured.emplace(font_descriptor.str(), units);
  return units;
}

QIcon resource_icon(int resource_id) {
  // The program icon (resource 100): a swallow-tailed flag on its staff. Every form's
  // window shows it, so it is painted once and kept by the application (which lets it go
  // before the windowing system does).
  (void)resource_id;
  static constexpr const char* kept_as = "vexillo_program_icon";
  QCoreApplication* const app = QCoreApplication::instance();
  if (app)
    if (const QVariant kept = app->property(kept_as); kept.canConvert<QIcon>()) return kept.value<QIcon>();
  QPixmap pixmap(32, 32);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setPen(QPen(QColor(60, 40, 20), 2));
  p.drawLine(5, 3, 5, 30);
  QPolygon flag({QPoint(6, 4), QPoint(29, 4), QPoint(22, 11), QPoint(29, 18), QPoint(6, 18)});
  p.setPen(QPen(QColor(0, 0, 128), 1));
  p.setBrush(QColor(200, 30, 30));
  p.drawPolygon(flag);
  p.setBrush(QColor(255, 215, 0));
  p.drawEllipse(QPoint(13, 11), 3, 3);
  p.end();
  const QIcon icon(pixmap);
  if (app) app->setProperty(kept_as, QVariant::fromValue(icon));
  return icon;
}
