// An input of the floor check, never compiled: a model header.
#pragma once
