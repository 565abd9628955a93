#pragma once
// A header of the lower floor itself.
struct DialogStyle {
    int Margin = 4;
};
