{
  ShowMessage(IntToStr(1, 2));
}
