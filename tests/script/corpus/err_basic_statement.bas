' A line that starts no statement is an error, not the end of the program.
ShowMessage("first")
123
ShowMessage("never")
