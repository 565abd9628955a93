import "units/lib2.js"
function Twice(n) { return n * 2; }
ShowMessage("lib1 starts");
