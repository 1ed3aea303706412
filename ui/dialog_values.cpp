#include "ui/dialog_values.h"

// The one instance that every dialog value reference in dialog_values.h names.
dialog_state_values dialog_state;
