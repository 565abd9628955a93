' Literals: large integers, hexadecimal numbers, character codes, quotes in strings.
Dim big
Dim i As Integer
big = 3000000000
ShowMessage(big)
ShowMessage(VarType(big) = varInt64)
ShowMessage(3000000000 + 1)
ShowMessage(0xFF)
ShowMessage(Chr(65) & Chr(66) & "C")
ShowMessage("It""s")
ShowMessage(1.5)
ShowMessage(2147483647)
i = -2147483647 - 1
ShowMessage(i)
ShowMessage(7 / 2)
ShowMessage(7 \ 2)
ShowMessage(7 Mod 2)
