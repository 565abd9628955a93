// An input of the floor check, never compiled: the main window's search reaching up to the card
// index, a floor above its own.
#include "app/windows/card_index/f_kartoteki.h"
