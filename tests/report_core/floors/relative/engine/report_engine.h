// An input of the floor check, never compiled: an engine header.
#pragma once
