var s;
s = "a" + 1;
