var LibName = "lib2";
function Shout(s) { return Uppercase(s) + "!"; }
ShowMessage("lib2 starts");
