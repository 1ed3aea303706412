#pragma once
// The demo game "DEMO.OPS" in memory: Blue and Red (no passwords), eight classes of
// counters with attack, defence and movement, each side's pieces on the demo board and
// its reinforcements in a force pool, turn 1 of named turns, and a history that starts
// with the pieces as they stood, records a short first turn's play (two moves, a placing
// from a force pool, a hide, a combat with its roll) and the game as saved.

// Replaces the game in memory with the demo game. The demo board must be in memory and
// the demo symbol set loaded (the line-of-sight values follow its terrain symbols).
void make_demo_game();

// The demo's classes, by index.
enum demo_class : int {
  demo_class_blue_infantry, demo_class_blue_armour, demo_class_blue_artillery, demo_class_blue_hq,
  demo_class_red_infantry, demo_class_red_armour, demo_class_red_artillery, demo_class_red_hq,
  demo_class_count
};

// The value slots of every class and piece.
inline constexpr int demo_attack_slot = 0, demo_defence_slot = 1, demo_movement_slot = 2;

// The players and their force pools, by index.
inline constexpr int demo_blue = 0, demo_red = 1;
