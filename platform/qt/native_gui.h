#pragma once
// The Qt side of the layer's texts, fonts, colours and images: what needs Qt's
// graphics but no widgets. Only platform/ and the test seam include this header.

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QImage>
#include <QPalette>
#include <QString>

#include "platform/wcolor.h"
#include "platform/wfilepath.h"
#include "platform/wstring.h"

QString to_qstring(const WString& text);
// A path for Qt's file calls: the file system's own name, never the program's text of it.
QString qt_path(const WFilePath& path);
QString qt_path_text(const WString& path_text);
WString from_qstring(const QString& text);
// Texts keep "\n\r" pairs as stored; the screen shows them as plain line breaks.
QString display_text(const WString& text);
// Whether the text is shown as its own bytes (plain ASCII, no carriage return): then the
// shown text gives the bytes back.
bool shown_as_given(const WString& text);
QFont qt_font(const WString& descriptor);
QColor qt_color(WColor color);
// A colour the program gives a control is its enabled look: the active and inactive
// groups take it, and the disabled group keeps what the control would have without it.
void set_enabled_look(QPalette& palette, QPalette::ColorRole role, WColor color);
QIcon resource_icon(int resource_id);
// The number a resource text "#164" names; 0 for any other text.
int resource_number(const WString& text);

class WBitmap;
class QImage;
QImage& qt_image(WBitmap& bitmap);
const QImage& qt_image(const WBitmap& bitmap);
// One of the program's bitmap resources, its key colour (magenta) transparent; a null image
// for an unknown id.
QImage resource_picture(int id);
