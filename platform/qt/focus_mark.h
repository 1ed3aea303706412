#pragma once
// How a form shows which control has the focus. Only the layer includes this header.
//
// Qt's style shows the focus by a shade of its highlight colour on a control's border,
// which the default button's border also takes, and which vanishes on a form whose face
// is near that colour (the forms take any face the user picks). The forms' controls are
// drawn without those cues instead, and the layer marks the control that has the focus
// itself: a dotted frame of alternate black and white pixels just inside the control (round
// a check box's or an option button's text), over whatever the control shows. One of the
// two stands out on every colour, and neither is the default button's mark (its border)
// nor a greyed control's grey.

#include <QProxyStyle>

class QWidget;

// The style of the forms' controls: the program's (Fusion), drawing every control as
// without the focus.
class ControlStyle : public QProxyStyle {
 public:
  ControlStyle();
  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget) const override;
  void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                          const QWidget* widget) const override;
};

// Gives a control of a form the controls' style (one shared by all), unless it has a style
// of its own already (which then derives from ControlStyle).
void use_control_style(QWidget* control);

// From now on, the control of a form that has the focus shows the mark while its window is
// the active one. Once per application; later calls do nothing.
void mark_the_focus();

// The control's text changed: its mark, when it shows one, goes where the text puts it now
// (round a check box's or an option button's new caption). Qt tells the control itself of
// a new size or font, but of a new caption only its parent, later.
void mark_follows_text(QWidget* control);
