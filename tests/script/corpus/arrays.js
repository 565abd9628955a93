// Arrays: declared arrays of one and two dimensions, variant arrays.
var a[6], m[3, 3], names[3], v, i, j, sum;
for (i = 1; i <= 5; i++)
  a[i] = i * i;
sum = 0;
for (i = 1; i <= 5; i++)
  sum = sum + a[i];
ShowMessage(sum);
for (i = 0; i <= 2; i++)
  for (j = 0; j <= 2; j++)
    m[i, j] = i * 10 + j;
ShowMessage(m[2, 1]);
names[0] = "zero";
names[2] = "two";
ShowMessage(names[0] + names[2]);
v = VarArrayCreate([0, 4], varVariant);
ShowMessage(Length(v));
v[3] = "three";
ShowMessage(v[3]);
SetLength(v, 2);
ShowMessage(Length(v));
v = [1, "b", 3.5];
ShowMessage(v[1]);
ShowMessage(Length(v));
