True = False;
