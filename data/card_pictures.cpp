#include "data/card_pictures.h"

card_picture_values card_pictures;
