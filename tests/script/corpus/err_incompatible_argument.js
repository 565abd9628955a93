ShowMessage(Copy("abc", "x", 1));
