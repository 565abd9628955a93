' Arithmetic, precedence, Boolean logic and the mathematical functions. BasicScript has no
' shift operators.
Dim calls As Integer
Dim f As Boolean

Function Touch As Boolean
  calls = calls + 1
  Return True
End Function

ShowMessage(1 + 2 * 3)
ShowMessage((1 + 2) * 3)
ShowMessage(10 - 4 - 3)
ShowMessage(2 * 3 \ 4)
ShowMessage(-2 * 3)
ShowMessage(5 Xor 3)
ShowMessage(6 And 3)
ShowMessage(6 Or 3)
ShowMessage(Not 0)
ShowMessage(Round(2.5))
ShowMessage(Round(-2.5))
ShowMessage(Round(3.5))
ShowMessage(Trunc(-2.7))
ShowMessage(Int(2.7))
ShowMessage(Frac(-2.25))
ShowMessage(Sqrt(16))
ShowMessage(Abs(-3))
ShowMessage(Round(Sin(Pi / 2) * 1000))
ShowMessage(Round(Exp(Ln(10)) * 1000))
ShowMessage(Round(ArcTan(1) * 4 * 1000000))
calls = 0
f = False
If f And Touch Then ShowMessage("never")
If (Not f) Or Touch Then ShowMessage("short circuit")
ShowMessage(calls)
ShowMessage(Not (1 = 2))
ShowMessage((1 < 2) = True)
ShowMessage(2147483647 + 1)
ShowMessage(1 / 4)
