function F() { return 0; }
function F() { return 0; }
