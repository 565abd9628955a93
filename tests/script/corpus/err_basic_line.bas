' Two statements on one line need ":" between them.
Dim a
a = 1 a = 2
