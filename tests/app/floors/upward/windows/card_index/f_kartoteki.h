// An input of the floor check, never compiled: the card index's header.
#pragma once
