// make_bitmaps FOLDER [START_PICTURE]: draws the program's bitmap resources, the pictures
// of the toolbar and of the other picture buttons, into FOLDER as "<id>.BMP". The build
// embeds them in the program; the layer looks a picture up by its resource number. With
// START_PICTURE it also draws the picture the main window shows while no game is loaded
// (the program folder's "mainscrn.BMP").
//
// Each picture is 20 by 20 pixels on the key colour (magenta), which the layer turns
// transparent, so the button's own face shows around the drawing.
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <map>
#include <vector>

#include "platform/wcanvas.h"

namespace {

constexpr int size = 20;
constexpr WColor key{255, 0, 255};
constexpr WColor ink{0, 0, 0};
constexpr WColor navy{0, 0, 128};
constexpr WColor folder_yellow{236, 196, 64};
constexpr WColor disk_blue{40, 80, 170};
constexpr WColor paper{255, 255, 255};
constexpr WColor glass{200, 228, 255};
constexpr WColor green{0, 140, 0};
constexpr WColor red{200, 0, 0};
constexpr WColor grey{128, 128, 128};
constexpr WColor wood{150, 100, 50};
constexpr WColor steel{120, 130, 140};

using Draw = std::function<void(WCanvas&)>;

void shape(WCanvas& c, WColor fill, WColor outline, std::initializer_list<WPoint> points) {
  c.set_brush(WBrush(fill));
  c.set_pen(WPen(outline));
  c.polygon(std::vector<WPoint>(points));
}

void box(WCanvas& c, WColor fill, WColor outline, WRect r) {
  c.set_brush(WBrush(fill));
  c.set_pen(WPen(outline));
  c.rectangle(r);
}

// An ellipse in the rectangle, filled and outlined as given (WBrush::none() or WPen::none()
// for neither).
void oval(WCanvas& c, WBrush fill, WPen outline, WRect r) {
  c.set_brush(fill);
  c.set_pen(outline);
  c.ellipse(r);
}

// A green arrow across the middle from the tail to the tip, either way: a shaft 4 high up
// to the neck, then a head 12 high.
void green_arrow(WCanvas& c, int tail, int neck, int tip) {
  shape(c, green, ink, {{tail, 8}, {neck, 8}, {neck, 4}, {tip, 10}, {neck, 16}, {neck, 12}, {tail, 12}});
}

void stroke(WCanvas& c, WColor color, int width, std::initializer_list<WPoint> points) {
  c.set_pen(WPen(color, width));
  c.polyline(std::vector<WPoint>(points));
}

// A magnifying glass with a plus (zoom in) or a minus sign on its lens.
void magnifier(WCanvas& c, bool plus) {
  stroke(c, ink, 3, {{12, 12}, {17, 17}});
  oval(c, glass, WPen(ink, 2), {2, 2, 12, 12});
  stroke(c, ink, 2, {{5, 8}, {11, 8}});
  if (plus) stroke(c, ink, 2, {{8, 5}, {8, 11}});
}

// An arrow pointing left (-1) or right (+1) along the middle.
void arrow(WCanvas& c, int direction, WColor color) {
  if (direction > 0) shape(c, color, ink, {{2, 7}, {10, 7}, {10, 3}, {17, 10}, {10, 17}, {10, 13}, {2, 13}});
  else shape(c, color, ink, {{17, 7}, {9, 7}, {9, 3}, {2, 10}, {9, 17}, {9, 13}, {17, 13}});
}

const std::map<int, Draw>& pictures() {
  static const std::map<int, Draw> all = {
      {100, [](WCanvas& c) {  // the dice roller's titles: two dice, showing three and two
         box(c, paper, ink, {1, 6, 10, 10});
         box(c, paper, ink, {9, 2, 10, 10});
         for (WPoint pip : {WPoint{2, 7}, WPoint{5, 10}, WPoint{8, 13}, WPoint{11, 3}, WPoint{15, 8}})
           oval(c, ink, WPen::none(), {pip.x, pip.y, 3, 3});
       }},
      {116, [](WCanvas& c) {  // roll the dice: a die showing five
         box(c, paper, ink, {2, 2, 16, 16});
         for (WPoint pip : {WPoint{4, 4}, WPoint{12, 4}, WPoint{8, 8}, WPoint{4, 12}, WPoint{12, 12}})
           oval(c, ink, WPen::none(), {pip.x, pip.y, 4, 4});
       }},
      {117, [](WCanvas& c) {  // cycle through the units: two counters and a turning arrow
         box(c, glass, ink, {1, 9, 9, 9});
         box(c, folder_yellow, ink, {10, 2, 9, 9});
         stroke(c, navy, 2, {{3, 7}, {3, 3}, {8, 3}});
         shape(c, navy, navy, {{7, 0}, {10, 3}, {7, 6}});
         stroke(c, navy, 2, {{16, 13}, {16, 17}, {12, 17}});
         shape(c, navy, navy, {{13, 14}, {10, 17}, {13, 20}});
       }},
      {118, [](WCanvas& c) {  // find a location: cross hairs on a target
         oval(c, WBrush::none(), WPen(red, 2), {3, 3, 14, 14});
         oval(c, WBrush::none(), WPen(red, 2), {7, 7, 6, 6});
         stroke(c, ink, 1, {{10, 0}, {10, 20}});
         stroke(c, ink, 1, {{0, 10}, {20, 10}});
       }},
      {119, [](WCanvas& c) {  // build a class, piece or pool: a hammer
         stroke(c, wood, 3, {{6, 17}, {12, 7}});
         shape(c, steel, ink, {{6, 4}, {14, 1}, {18, 8}, {10, 11}});
       }},
      {120, [](WCanvas& c) {  // open a saved game: a folder
         shape(c, folder_yellow, ink, {{1, 5}, {7, 5}, {9, 7}, {18, 7}, {18, 17}, {1, 17}});
         shape(c, WColor(250, 220, 120), ink, {{3, 10}, {19, 10}, {17, 17}, {1, 17}});
       }},
      {121, [](WCanvas& c) {  // add a comment: a speech bubble with lines of text
         shape(c, paper, ink, {{1, 2}, {18, 2}, {18, 13}, {9, 13}, {4, 18}, {5, 13}, {1, 13}});
         for (int y : {5, 8, 11}) stroke(c, grey, 1, {{4, y}, {16, y}});
       }},
      {129, [](WCanvas& c) {  // a text comment: a page of lines
         box(c, paper, ink, {3, 1, 14, 18});
         for (int y : {5, 8, 11, 14}) stroke(c, navy, 1, {{5, y}, {14, y}});
       }},
      {130, [](WCanvas& c) {  // a picture comment: a framed landscape
         box(c, glass, ink, {1, 3, 18, 14});
         shape(c, green, green, {{2, 15}, {8, 8}, {12, 12}, {15, 9}, {18, 15}});
         oval(c, folder_yellow, folder_yellow, {12, 5, 4, 4});
       }},
      {131, [](WCanvas& c) {  // a video comment: a strip of film
         box(c, ink, ink, {2, 1, 16, 18});
         for (int y : {2, 6, 10, 14}) {
           box(c, paper, paper, {3, y, 2, 2});
           box(c, paper, paper, {15, y, 2, 2});
         }
         box(c, glass, glass, {6, 3, 8, 6});
         box(c, glass, glass, {6, 11, 8, 6});
       }},
      {132, [](WCanvas& c) {  // a sound comment: a loudspeaker and its waves
         shape(c, steel, ink, {{2, 7}, {6, 7}, {11, 3}, {11, 17}, {6, 13}, {2, 13}});
         stroke(c, navy, 1, {{13, 7}, {14, 10}, {13, 13}});
         stroke(c, navy, 1, {{15, 5}, {17, 10}, {15, 15}});
       }},
      {122, [](WCanvas& c) {  // undo: a hooked arrow back to the left
         stroke(c, navy, 3, {{16, 16}, {16, 8}, {7, 8}});
         shape(c, navy, navy, {{8, 3}, {2, 8}, {8, 13}});
       }},
      {123, [](WCanvas& c) {  // add new pieces: a counter with a plus
         box(c, disk_blue, ink, {2, 5, 12, 12});
         stroke(c, green, 3, {{15, 3}, {15, 11}});
         stroke(c, green, 3, {{11, 7}, {19, 7}});
       }},
      {124, [](WCanvas& c) {  // move pieces: a counter and an arrow onward
         box(c, disk_blue, ink, {1, 6, 9, 9});
         green_arrow(c, 10, 14, 19);
       }},
      {125, [](WCanvas& c) {  // attack: a sword
         stroke(c, steel, 3, {{4, 16}, {16, 4}});
         stroke(c, wood, 3, {{2, 12}, {8, 18}});
         stroke(c, ink, 1, {{16, 4}, {18, 2}});
       }},
      {126, [](WCanvas& c) {  // defend: a shield
         shape(c, disk_blue, ink, {{3, 3}, {17, 3}, {17, 10}, {10, 18}, {3, 10}});
         stroke(c, paper, 2, {{10, 5}, {10, 14}});
       }},
      {127, [](WCanvas& c) {  // remove pieces: a counter struck through
         box(c, disk_blue, ink, {3, 4, 14, 12});
         stroke(c, red, 3, {{2, 2}, {18, 18}});
         stroke(c, red, 3, {{18, 2}, {2, 18}});
       }},
      {128, [](WCanvas& c) {  // flip pieces: a counter half turned, two curved arrows
         box(c, disk_blue, ink, {2, 5, 8, 10});
         box(c, paper, ink, {10, 5, 8, 10});
         stroke(c, green, 2, {{4, 3}, {10, 1}, {16, 3}});
         stroke(c, green, 2, {{4, 17}, {10, 19}, {16, 17}});
       }},
      {133, [](WCanvas& c) {  // mark every piece: three ticked rows
         for (int y : {3, 9, 15}) {
           box(c, paper, ink, {2, y, 4, 4});
           stroke(c, ink, 2, {{8, y + 2}, {18, y + 2}});
         }
       }},
      {134, [](WCanvas& c) {  // back to the main screen: the map's hexes with a tick
         shape(c, glass, ink, {{2, 6}, {6, 2}, {12, 2}, {16, 6}, {12, 10}, {6, 10}});
         stroke(c, green, 3, {{6, 12}, {10, 16}, {18, 6}});
       }},
      {160, [](WCanvas& c) {  // sort the pieces: a stack and an arrow down
         for (int y : {3, 8, 13}) box(c, disk_blue, ink, {2, y, 9, 4});
         stroke(c, ink, 2, {{15, 3}, {15, 16}});
         shape(c, ink, ink, {{12, 13}, {18, 13}, {15, 18}});
       }},
      // The cards' pictures: a card is a white rectangle with a red pip, a back a navy one.
      {113, [](WCanvas& c) {  // ordering a deck: cards fanned with an arrow between them
         box(c, navy, ink, {1, 2, 8, 12});
         box(c, paper, ink, {11, 6, 8, 12});
         stroke(c, green, 2, {{5, 17}, {10, 17}});
         shape(c, green, green, {{9, 14}, {12, 17}, {9, 20}});
       }},
      {143, [](WCanvas& c) {  // a deck of cards: backs stacked
         for (int i = 2; i >= 0; --i) box(c, navy, ink, {2 + 2 * i, 1 + 2 * i, 11, 14});
         box(c, paper, ink, {6, 5, 2, 2});
       }},
      {145, [](WCanvas& c) {  // deal: a deck and two cards flying out
         box(c, navy, ink, {1, 6, 8, 11});
         box(c, paper, ink, {11, 1, 7, 9});
         box(c, paper, ink, {12, 10, 7, 9});
       }},
      {146, [](WCanvas& c) {  // shuffle: two half decks crossing
         box(c, navy, ink, {1, 4, 9, 12});
         box(c, navy, ink, {10, 4, 9, 12});
         stroke(c, folder_yellow, 2, {{3, 2}, {17, 18}});
         stroke(c, folder_yellow, 2, {{17, 2}, {3, 18}});
       }},
      {147, [](WCanvas& c) {  // play the top card: a card going down onto the board
         box(c, navy, ink, {1, 1, 8, 11});
         shape(c, glass, ink, {{2, 17}, {6, 14}, {13, 14}, {17, 17}, {13, 19}, {6, 19}});
         box(c, paper, ink, {10, 4, 7, 10});
         oval(c, red, WPen::none(), {12, 7, 4, 4});
       }},
      {148, [](WCanvas& c) {  // put cards on top or bottom: a deck with arrows up and down
         box(c, navy, ink, {1, 4, 9, 12});
         shape(c, green, ink, {{14, 1}, {18, 6}, {10, 6}});
         shape(c, red, ink, {{14, 19}, {18, 14}, {10, 14}});
         stroke(c, ink, 2, {{14, 6}, {14, 14}});
       }},
      {149, [](WCanvas& c) {  // delete the cards: a bin
         box(c, grey, ink, {4, 5, 12, 14});
         box(c, steel, ink, {2, 2, 16, 3});
         for (int x : {7, 10, 13}) stroke(c, ink, 1, {{x, 8}, {x, 17}});
       }},
      {150, [](WCanvas& c) {  // add cards: a card with a plus
         box(c, paper, ink, {2, 3, 10, 14});
         stroke(c, green, 3, {{15, 3}, {15, 13}});
         stroke(c, green, 3, {{10, 8}, {20, 8}});
       }},
      {151, [](WCanvas& c) {  // pick up the board's cards: cards going up into the deck
         box(c, navy, ink, {5, 1, 10, 8});
         shape(c, glass, ink, {{1, 17}, {5, 13}, {15, 13}, {19, 17}, {15, 19}, {5, 19}});
         stroke(c, green, 2, {{10, 16}, {10, 10}});
         shape(c, green, green, {{7, 11}, {10, 8}, {13, 11}});
       }},
      {152, [](WCanvas& c) {  // rename the deck: a card with a pencil
         box(c, navy, ink, {1, 3, 10, 14});
         stroke(c, folder_yellow, 4, {{8, 17}, {17, 5}});
         stroke(c, ink, 2, {{7, 18}, {8, 17}});
       }},
      {144, [](WCanvas& c) {  // a hand of cards: three faces fanned out
         box(c, paper, ink, {1, 4, 9, 13});
         box(c, paper, ink, {5, 2, 9, 13});
         box(c, paper, ink, {10, 4, 9, 13});
         oval(c, red, WPen::none(), {12, 8, 4, 4});
       }},
      {153, [](WCanvas& c) {  // give a card to another hand: a card and an arrow onward
         box(c, paper, ink, {1, 3, 8, 12});
         green_arrow(c, 9, 13, 19);
       }},
      {154, [](WCanvas& c) {  // play a card from the hand: a face going down onto the board
         shape(c, glass, ink, {{2, 17}, {6, 14}, {13, 14}, {17, 17}, {13, 19}, {6, 19}});
         box(c, paper, ink, {6, 1, 8, 12});
         oval(c, red, WPen::none(), {8, 5, 4, 4});
       }},
      {155, [](WCanvas& c) {  // return a card to a deck: a face going into the backs
         box(c, navy, ink, {10, 5, 9, 13});
         box(c, paper, ink, {1, 1, 7, 10});
         stroke(c, green, 2, {{4, 13}, {4, 16}, {8, 16}});
         shape(c, green, green, {{8, 13}, {11, 16}, {8, 19}});
       }},
      {156, [](WCanvas& c) {  // sort the hand: three faces and an arrow down
         for (int y : {2, 8, 14}) box(c, paper, ink, {1, y, 10, 5});
         stroke(c, ink, 2, {{15, 3}, {15, 15}});
         shape(c, ink, ink, {{12, 13}, {18, 13}, {15, 18}});
       }},
      {157, [](WCanvas& c) {  // take a card from another hand: an arrow back and a card
         box(c, paper, ink, {11, 3, 8, 12});
         green_arrow(c, 11, 7, 1);
       }},
      {158, [](WCanvas& c) {  // take cards from a deck: a card leaving the backs
         box(c, navy, ink, {1, 5, 9, 13});
         box(c, paper, ink, {12, 1, 7, 10});
         stroke(c, green, 2, {{6, 3}, {6, 1}, {10, 1}});
         shape(c, green, green, {{9, 0}, {12, 2}, {9, 4}});
       }},
      {159, [](WCanvas& c) {  // rename the hand: a face with a pencil
         box(c, paper, ink, {1, 3, 10, 14});
         stroke(c, folder_yellow, 4, {{8, 17}, {17, 5}});
         stroke(c, ink, 2, {{7, 18}, {8, 17}});
       }},
      {135, [](WCanvas& c) { arrow(c, -1, glass); }},  // cycle back to the last piece
      {136, [](WCanvas& c) { arrow(c, +1, glass); }},  // cycle to the next piece
      {137, [](WCanvas& c) {  // stop the current operation: a red octagon
         shape(c, red, ink, {{6, 1}, {13, 1}, {18, 6}, {18, 13}, {13, 18}, {6, 18}, {1, 13}, {1, 6}});
         box(c, paper, paper, {5, 8, 10, 3});
       }},
      {138, [](WCanvas& c) {  // save the game: a diskette
         box(c, disk_blue, ink, {2, 2, 16, 16});
         box(c, paper, ink, {5, 2, 10, 6});
         box(c, grey, grey, {6, 12, 8, 6});
       }},
      {139, [](WCanvas& c) { magnifier(c, false); }},  // zoom out
      {140, [](WCanvas& c) { magnifier(c, true); }},   // zoom in
      {141, [](WCanvas& c) {  // redraw the map: a turning arrow
         stroke(c, green, 2, {{15, 14}, {16, 12}, {16, 10}, {16, 8}, {15, 6}, {13, 5}, {11, 4}, {9, 4}, {7, 5},
                              {5, 6}, {4, 8}, {4, 10}, {4, 12}, {5, 14}, {7, 15}});
         shape(c, green, green, {{12, 13}, {18, 13}, {18, 19}});
       }},
      {142, [](WCanvas& c) { stroke(c, green, 3, {{3, 10}, {8, 15}, {17, 4}}); }},  // end the action: a tick
      {163, [](WCanvas& c) { shape(c, navy, navy, {{3, 6}, {17, 6}, {10, 14}}); }},  // move down
      {164, [](WCanvas& c) { shape(c, navy, navy, {{3, 14}, {17, 14}, {10, 6}}); }},  // move up
      {162, [](WCanvas& c) {  // resize the board: a map sheet with arrows out at two edges
         box(c, WColor(118, 160, 82), ink, {5, 5, 10, 10});
         stroke(c, navy, 2, {{1, 10}, {4, 10}});
         stroke(c, navy, 2, {{16, 10}, {19, 10}});
         stroke(c, navy, 2, {{10, 1}, {10, 4}});
         stroke(c, navy, 2, {{10, 16}, {10, 19}});
       }},
      {115, [](WCanvas& c) {  // import classes: a page of lines going into a counter
         box(c, WColor(255, 255, 255), ink, {1, 2, 9, 14});
         for (int y : {5, 8, 11}) stroke(c, grey, 1, {{3, y}, {8, y}});
         arrow(c, +1, glass);
         box(c, wood, ink, {12, 11, 7, 7});
       }},
      {165, [](WCanvas& c) {  // save the screen as a bitmap: a camera
         box(c, grey, ink, {1, 6, 18, 12});
         box(c, grey, ink, {6, 3, 8, 4});
         oval(c, glass, WPen(ink, 2), {6, 8, 8, 8});
       }},
  };
  return all;
}

// The start picture: a field of hexes with a river and a road, and the program's flag,
// a swallow-tailed banner on its staff, planted in the middle.
bool draw_start_picture(const WFilePath& file) {
  constexpr int width = 640, height = 400;
  WBitmap picture;
  if (!picture.create(width, height)) return false;
  WCanvas c;
  c.bind(picture);
  c.fill_rect({0, 0, width, height}, WColor(34, 52, 40));
  const WColor fields[] = {{96, 142, 70}, {118, 160, 82}, {70, 116, 60}, {150, 150, 96}};
  constexpr int side = 24, step_x = 36, step_y = 42;  // flat-topped hexes, odd columns half a row down
  for (int column = -1; column * step_x < width + step_x; ++column)
    for (int row = -1; row * step_y < height + step_y; ++row) {
      const int cx = column * step_x, cy = row * step_y + (column % 2 != 0 ? step_y / 2 : 0);
      const WColor fill = fields[((column * 7 + row * 3 + column * row) % 4 + 4) % 4];
      shape(c, fill, WColor(40, 70, 40),
            {{cx - side, cy}, {cx - side / 2, cy - step_y / 2}, {cx + side / 2, cy - step_y / 2}, {cx + side, cy},
             {cx + side / 2, cy + step_y / 2}, {cx - side / 2, cy + step_y / 2}});
    }
  stroke(c, WColor(60, 110, 200), 7, {{0, 300}, {110, 270}, {200, 320}, {330, 290}, {450, 340}, {640, 310}});
  c.set_pen(WPen(WColor(120, 90, 50), 4, WPenStyle::Solid));
  c.polyline(std::vector<WPoint>{{40, 0}, {120, 120}, {260, 160}, {400, 120}, {520, 200}, {640, 230}});
  // The flag.
  stroke(c, WColor(60, 40, 20), 8, {{300, 70}, {300, 330}});
  shape(c, WColor(190, 20, 30), WColor(90, 0, 0), {{304, 80}, {440, 80}, {410, 125}, {440, 170}, {304, 170}});
  shape(c, WColor(240, 200, 60), WColor(120, 90, 0), {{330, 105}, {380, 105}, {380, 145}, {330, 145}});
  oval(c, WColor(240, 200, 60), WColor(120, 90, 0), {292, 60, 16, 16});
  c.unbind();
  return picture.save(file, 24);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3) {
    std::fprintf(stderr, "usage: make_bitmaps FOLDER [START_PICTURE]\n");
    return 2;
  }
  if (argc == 3 && !draw_start_picture(WFilePath::from_native(argv[2]))) {
    std::fprintf(stderr, "make_bitmaps: cannot write %s\n", argv[2]);
    return 1;
  }
  WFilePath folder;
  folder.set_folder(path_text(argv[1]));
  for (const auto& [id, draw] : pictures()) {
    WBitmap picture;
    if (!picture.create(size, size)) return 1;
    WCanvas canvas;
    canvas.bind(picture);
    canvas.fill_rect({0, 0, size, size}, key);
    draw(canvas);
    canvas.unbind();
    const WFilePath file = folder.joined(WString::format("%d.BMP", id));
    if (!picture.save(file, 24)) {
      std::fprintf(stderr, "make_bitmaps: cannot write %s\n", file.native().c_str());
      return 1;
    }
  }
  return 0;
}
