#include "board/load_base_map_status_form_base.h"

#include "platform/wcanvas.h"

namespace {

const wres::Dialog ID_load_base_map_status_form{
    "ID_load_base_map_status_form", "Loading Base Board/Map Bitmap", "8.MS Sans Serif.Bold", 0, 0, 200, 104,
    wres::Caption | wres::SysMenu,
    {
        {101, wres::Label, "Bitmap:  Zoom 1", 16, 42, 120, 10, 0},
        {102, wres::Label, "Bitmap:  Zoom 2", 16, 62, 120, 10, 0},
        {103, wres::Label, "Bitmap:  Zoom 3", 16, 82, 120, 10, 0},
        {104, wres::Label,
         "Loading in Base Bitmaps used for the board/map.  Please be patient - large bitmap files may take a "
         "minute or more to load.",
         8, 6, 184, 26, 0},
        {105, wres::PictureBox, "", 164, 40, 16, 14, 0},
        {106, wres::PictureBox, "", 164, 60, 16, 14, 0},
        {107, wres::PictureBox, "", 164, 80, 16, 14, 0},
        {108, wres::Frame, "", 8, 38, 184, 18, wres::Etched},
        {109, wres::Frame, "", 8, 58, 184, 18, wres::Etched},
        {110, wres::Frame, "", 8, 78, 184, 18, wres::Etched},
    }};

// The check picture beside a zoom line once its bitmap is loaded.
WBitmap check_picture() {
  WBitmap picture;
  if (!picture.create(16, 14)) return picture;
  WCanvas canvas;
  canvas.bind(picture);
  canvas.set_pen(WPen(WColor(0, 128, 0), 3));
  const WPoint stroke[] = {{3, 7}, {6, 11}, {13, 2}};
  canvas.polyline(stroke);
  return picture;
}

}  // namespace

bool __load_base_map_status_form_Base::create_form(WWindow* owner) {
  return open_from(ID_load_base_map_status_form, owner);
}

bool __load_base_map_status_form_Base::create_controls(WWindow&, WObject&, WEventData&) {
  // The frames first, so that they lie beneath the lines they surround.
  frame_1 = control<WFrame>(108, "frame_1");
  frame_2 = control<WFrame>(109, "frame_2");
  frame_3 = control<WFrame>(110, "frame_3");
  label_1 = control<WLabel>(101, "label_1");
  label_2 = control<WLabel>(102, "label_2");
  label_3 = control<WLabel>(103, "label_3");
  label_4 = control<WLabel>(104, "label_4");
  pictb_1 = control<WPictureBox>(105, "pictb_1");
  pictb_2 = control<WPictureBox>(106, "pictb_2");
  pictb_3 = control<WPictureBox>(107, "pictb_3");
  for (WLabel* line : {label_1, label_2, label_3}) line->set_font("10.MS Sans Serif.Bold");
  const WBitmap check = check_picture();
  for (WPictureBox* picture : {pictb_1, pictb_2, pictb_3}) picture->set_picture(check);
  set_icon(100);
  set_font("8.MS Sans Serif.Bold");
  set_name("load_base_map_status_form");
  connect_control_events(true);
  set_tab_order();
  form_created();
  show();
  return false;
}

bool __load_base_map_status_form_Base::destroy_controls(WWindow&, WObject&, WEventData&) {
  connect_control_events(false);
  delete_controls();
  label_1 = label_2 = label_3 = label_4 = nullptr;
  pictb_1 = pictb_2 = pictb_3 = nullptr;
  frame_1 = frame_2 = frame_3 = nullptr;
  return true;
}
