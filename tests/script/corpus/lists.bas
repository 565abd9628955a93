' Host classes of lists, string lists, streams, in-memory ini files and the XML document.
Dim sl, lines As TStringList
Dim list As TList
Dim ms As TMemoryStream
Dim ini As TMemIniFile
Dim doc As TfsXMLDocument
Dim item As TfsXMLItem
Dim buffer As String
Dim i As Integer
sl = TStringList.Create
sl.Add("b")
sl.Add("a")
sl.Sorted = True
ShowMessage(sl[0] & sl.Strings[1])
ShowMessage(sl.Find("aa", i))
ShowMessage(i)
sl.Sorted = False
sl.Values["k"] = "v"
ShowMessage(sl.Names[2] & "=" & sl.Values["k"])
ShowMessage(sl.CommaText)
ShowMessage(sl.ClassName)
list = TList.Create
list.Add(sl)
ShowMessage(list.Count)
ShowMessage(TStringList(list[0]).Count)
list.Free

ms = TMemoryStream.Create
ShowMessage(ms.Write("abcdef", 4))
ms.Position = 1
ShowMessage(ms.Read(buffer, 10))
ShowMessage(buffer)
ms.Clear
sl.SaveToStream(ms)
ms.Position = 0
lines = TStringList.Create
lines.LoadFromStream(ms)
ShowMessage(lines.Count)

ini = TMemIniFile.Create("")
ini.WriteString("Main", "Name", "Zażółć")
ini.WriteInteger("Main", "Size", 42)
ini.WriteTStrings("List", sl, True)
ShowMessage(ini.ReadString("Main", "Name", "") & " " & IntToStr(ini.ReadInteger("Main", "Size", 0)))
ShowMessage(ini.ReadString("List", "Count", ""))
lines.Clear
ini.ReadTStrings("List", lines)
ShowMessage(lines.CommaText)
ms.Clear
ini.SaveIniFileToStream(ms)
ms.Position = 0
ini.Clear
ShowMessage(ini.SectionExists("Main"))
ini.LoadIniFileFromStream(ms)
ShowMessage(ini.ReadBool("Main", "Missing", True) And ini.SectionExists("Main"))
ini.Free

doc = TfsXMLDocument.Create
doc.Root.Name = "report"
item = doc.Root.Add
item.Name = "page"
item.Prop["width"] = "210"
ShowMessage(doc.Root.Count)
ShowMessage(doc.Root[0].Prop["width"] & " " & doc.Root.FindItem("page").Name)
ms.Clear
doc.SaveToStream(ms)
doc.Free
ms.Position = 0
doc = TfsXMLDocument.Create
doc.LoadFromStream(ms)
ShowMessage(doc.Root.Name & " " & doc.Root.Items[0].Prop["width"])
doc.Free
ms.Free
lines.Free
sl.Free
