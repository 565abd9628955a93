// An input of the floor check, never compiled: the window's header.
#pragma once
