// An input of the floor check, never compiled: a support header.
#pragma once
