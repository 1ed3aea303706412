// The program icon every window shows: the flag, the same each time a window asks for it.
#include <QColor>
#include <QIcon>
#include <QImage>
#include <QPixmap>

#include <gtest/gtest.h>

#include "platform/qt/native_gui.h"

TEST(ProgramIcon, IsTheSameFlagForEveryWindow) {
  const QImage first = resource_icon(100).pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32);
  const QImage again = resource_icon(100).pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32);
  ASSERT_FALSE(first.isNull());
  EXPECT_EQ(first, again);
  EXPECT_EQ(QColor::fromRgba(first.pixel(25, 6)), QColor(200, 30, 30));  // the red field
  EXPECT_EQ(QColor::fromRgba(first.pixel(13, 11)), QColor(255, 215, 0));  // the gold disc
  EXPECT_EQ(qAlpha(first.pixel(30, 30)), 0);                                // clear around it
}
