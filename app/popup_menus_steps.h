#pragma once
// Steps of the pop-up menus' commands that come after a form has answered, on their own so
// that they can run with the answer a form would give.

class main_form;

// The class Edit Class offers in the class picker: the last picked class while it is a
// class in use whose symbol the loaded set has, else the first such class, which becomes
// the last picked class. -1 when the game has no such class (a new class is made instead).
int class_to_preselect();

// A card lying on the board goes into a deck or hand (a pool index): the cell it leaves
// counts one piece less, the pool one more, the cell is drawn again, the change is
// recorded, the card takes the container's face, and the open window of that deck or
// hand is told to show it. Nothing for a card not on the board or a pool that is not a
// deck or hand.
void put_card_into_pool(main_form& form, int card, int pool);
