/*
 * Builds the loading status window from its layout: a heading, then three zoom lines, each in an
 * etched frame with a picture box at its right. create_form opens it over its owner.
 * set_properties sets the lines' larger font and gives all three boxes one check picture drawn
 * here.
 */
#include "board/load_base_map_status_form_base.h"

#include "platform/wcanvas.h"

namespace {

// Ids 101 to 110 are the ones the class constructor binds to its labels, picture boxes and frames.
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
  // If the bitmap cannot be created, it is returned undrawn.
  if (!picture.create(16, 14)) return picture;
  WCanvas canvas;
  canvas.bind(picture);
  canvas.set_pen(WPen(WColor(0, 128, 0), 3));
  // A three-pixel green pen runs down to the lowest point and then up to the top right, inside the
  // 16 by 14 picture.
  const WPoint stroke[] = {{3, 7}, {6, 11}, {13, 2}};
  canvas.polyline(stroke);
  return picture;
}

}  // namespace

bool __load_base_map_status_form_Base::create_form(WWindow* owner) {
  return open_from(ID_load_base_map_status_form, owner);
}

void __load_base_map_status_form_Base::set_properties() {
  for (WLabel* line : {label_1, label_2, label_3}) line->set_font("10.MS Sans Serif.Bold");
  // The check is drawn once and set on every box.
  const WBitmap check = check_picture();
  for (WPictureBox* picture : {pictb_1, pictb_2, pictb_3}) picture->set_picture(check);
}
