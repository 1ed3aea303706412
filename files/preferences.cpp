#include "files/preferences.h"

WColor form_back_color;
