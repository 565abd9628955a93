// An input of the floor check, never compiled: an inspector header.
#pragma once
