#pragma once
// The retained drawing surface of the windows the program draws on straight (frames and
// picture boxes). Only the layer includes this header.
//
// A surface keeps an image of the window's inside. Canvases draw into it and show the
// changed part at once with a synchronous repaint that only copies the image. A paint
// the system asks for (showing, exposing, repaint_window) first raises PaintEvent, whose
// handlers draw onto the surface, and then copies the image. So marks drawn straight
// onto the window stay until the next paint draws over them.
//
// A window keeps its ordinary look until it is first drawn on (a canvas binds to it,
// it is given a picture, or it has a paint handler): a frame that only decorates a
// form stays see-through.

#include <QImage>
#include <QRect>
#include <QRegion>

class QFrame;
class QLabel;
class QWidget;
class WControl;
class WWindow;

class WindowSurface {
 public:
  virtual ~WindowSurface() = default;

  // The image, made the window's look from now on and sized to its inside.
  QImage& image();
  bool active() const { return active_; }
  // Shows a changed rectangle of the image on the window. Inside a paint nothing is
  // needed: the paint copies the whole image when its handlers are done.
  void changed(const QRect& rect);
  // A picture the window shows under whatever is drawn on it: at its own size, centred,
  // or stretched over the whole inside.
  void set_picture(const QImage& picture, bool stretch);

 protected:
  explicit WindowSurface(WControl* control) : control_(control) {}
  virtual QWidget* widget() = 0;
  void resized();
  QColor background();
  void redraw_picture();

  WControl* control_;
  QImage image_;
  QImage picture_;
  bool stretch_ = false;
  bool active_ = false;
  bool painting_ = false;   // inside a system paint
  bool blit_only_ = false;  // a canvas asked to show what it drew
  QRegion queued_;          // drawn by canvases during another window's paint, not shown yet
};

// The surface of a window, or null for a window without one.
WindowSurface* window_surface(const WWindow& window);

// The widgets of frames and picture boxes.
QFrame* make_frame_surface(WControl* control, QWidget* parent);
QLabel* make_picture_surface(WControl* control, QWidget* parent);
