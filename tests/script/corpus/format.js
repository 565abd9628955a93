// Format and number conversion under the register's formats: decimal ",", thousands " ".
var long, i;
ShowMessage(Format("%d items", [42]));
ShowMessage(Format("%s and %s", ["one", "two"]));
ShowMessage(Format("%.2f", [3.14159]));
ShowMessage(Format("%n", [1234567.891]));
ShowMessage(Format("%x", [255]));
ShowMessage(Format("%5d|%-5d|", [7, 7]));
ShowMessage(Format("%d", [3000000000]));
long = "";
for (i = 1; i <= 300; i++)
  long = long + "x";
ShowMessage(Length(Format("<%s>", [long])));
ShowMessage(FormatFloat("# ##0.00", 1234.5));
ShowMessage(FormatFloat("0.000", 2.5));
ShowMessage(FloatToStr(1.25));
ShowMessage(StrToFloat("1,5") * 2);
ShowMessage(StrToInt("$10") + StrToInt("12"));
ShowMessage(ValidInt("12a"));
ShowMessage(ValidFloat("2,75"));
ShowMessage(FormatMaskText("000-000;0; ", "123456"));
ShowMessage(VarToStr(Null) + "|");
