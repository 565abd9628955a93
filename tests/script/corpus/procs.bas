' Procedures and functions: recursion, locals that keep their values, ByRef and optional
' parameters, nested routines and calls before the declaration.
Dim a, b As Integer
Dim s As String

Function Factorial(n As Integer) As Integer
  If n <= 1 Then
    Return 1
  End If
  Return n * Factorial(n - 1)
End Function

Function Fib(n As Integer) As Integer
  Dim left, right As Integer
  If n < 2 Then Return n
  left = Fib(n - 1)
  right = Fib(n - 2)
  Return left + right
End Function

Function Counter As Integer
  Dim calls As Integer
  calls = calls + 1
  Return calls
End Function

Sub Swap(ByRef x As Integer, ByRef y As Integer)
  Dim t As Integer = x
  x = y
  y = t
End Sub

Function Greet(name As String, greeting As String = "Hello") As String
  Return greeting & ", " & name
End Function

Function Outer(n As Integer) As Integer
  Function Inner(k As Integer) As Integer
    Return k + 100
  End Function
  Return Inner(n) * 2
End Function

Function UseLater(n As Integer) As Integer
  Return Later(n) + 1
End Function

Function Later(n As Integer) As Integer
  Return n * 3
End Function

Function NoResultInt As Integer
End Function

Function NoResultStr As String
End Function

Sub AppendTo(ByRef text As String, ByVal part As String)
  text = text & part
End Sub

ShowMessage(Factorial(5))
ShowMessage(Fib(15))
Counter
Counter()
ShowMessage(Counter)
a = 1 : b = 2
Swap(a, b)
ShowMessage(IntToStr(a) & IntToStr(b))
ShowMessage(Greet("Ola"))
ShowMessage(Greet("Jan", "Witaj"))
ShowMessage(Outer(1))
ShowMessage(UseLater(3))
ShowMessage(NoResultInt)
ShowMessage("[" & NoResultStr & "]")
s = "a"
AppendTo(s, "b")
AppendTo(s, "c")
ShowMessage(s)
a = 5
Inc(a)
Inc(a, 10)
Dec(a, 2)
ShowMessage(a)
