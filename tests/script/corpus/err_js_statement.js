// A text that starts no statement is an error, not the end of the program.
ShowMessage("first");
) ShowMessage("never");
