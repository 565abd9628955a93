import "units/lib1.js", "units/lib2.js"
ShowMessage(Twice(21));
ShowMessage(Shout("hi"));
ShowMessage(LibName);
