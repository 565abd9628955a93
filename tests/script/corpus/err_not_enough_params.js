ShowMessage(Copy("abc", 1));
