// Dates under the register's short date format dd-MM-yyyy.
TDateTime d;
Word y, m, dd;
Word h, mi, s, ms;
Variant today;
{
  d = EncodeDate(2024, 2, 29);
  ShowMessage(DateToStr(d));
  ShowMessage(FormatDateTime("yyyy/mm/dd", d));
  ShowMessage(FormatDateTime("dddd", d));
  ShowMessage(DayOfWeek(d));
  DecodeDate(d + 1, y, m, dd);
  ShowMessage(IntToStr(y) + " " + IntToStr(m) + " " + IntToStr(dd));
  ShowMessage(IsLeapYear(2000));
  ShowMessage(IsLeapYear(1900));
  ShowMessage(DaysInMonth(2000, 2));
  ShowMessage(DaysInMonth(1900, 2));
  ShowMessage(DaysInMonth(2004, 4));
  ShowMessage(DateToStr(StrToDate("15-08-2023")));
  ShowMessage(ValidDate("31-02-2023"));
  ShowMessage(ValidDate("28-02-2023"));
  today = Date;
  ShowMessage(ValidDate(today));
  d = EncodeTime(13, 45, 30, 250);
  ShowMessage(TimeToStr(d));
  DecodeTime(d, h, mi, s, ms);
  ShowMessage(IntToStr(h) + ":" + IntToStr(mi) + ":" + IntToStr(s) + "." + IntToStr(ms));
  ShowMessage(DateTimeToStr(EncodeDate(2023, 1, 2) + EncodeTime(8, 5, 0, 0)));
  ShowMessage(DateTimeToStr(EncodeDate(2023, 1, 2)));
  ShowMessage(Trunc(EncodeDate(2000, 1, 1)));
  ShowMessage(Date == Trunc(Now));
}
