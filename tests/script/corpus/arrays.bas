' Arrays: declared arrays of one and two dimensions, variant arrays.
Dim a[6] As Integer
Dim m[3, 3] As Integer
Dim names[3] As String
Dim v As Variant
Dim i, j, sum As Integer
For i = 1 To 5
  a[i] = i * i
Next
sum = 0
For i = 1 To 5
  sum = sum + a[i]
Next
ShowMessage(sum)
For i = 0 To 2
  For j = 0 To 2
    m[i, j] = i * 10 + j
  Next
Next
ShowMessage(m[2, 1])
names[0] = "zero"
names[2] = "two"
ShowMessage(names[0] & names[2])
v = VarArrayCreate([0, 4], varVariant)
ShowMessage(Length(v))
v[3] = "three"
ShowMessage(v[3])
SetLength(v, 2)
ShowMessage(Length(v))
v = [1, "b", 3.5]
ShowMessage(v[1])
ShowMessage(Length(v))
