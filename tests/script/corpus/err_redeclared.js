var x;
var x;
