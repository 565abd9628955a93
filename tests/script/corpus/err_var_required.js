var t;
ShowMessage(&t.Caption);
