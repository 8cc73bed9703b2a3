' The stand-in as an automation client the project did not write meets it: Wine's
' VBScript engine under cscript, calling by name through IDispatch only.
'
'   cscript //nologo late_bound_client.vbs <workbook> <damaged file> <save as> <report>
'
' Every step writes one line to the report, a UTF-16 file: the step's name, Err.Number
' in hex (0 when it succeeded), Err.Description, Err.Source and what the step read, tab
' separated. Nothing goes through WScript.Echo: Wine's cscript (8.0) converts echoed text
' into a buffer one byte per character long, so a text with Chinese characters
' overruns its heap when the output is not a console, and the client fails in ways
' that have nothing to do with the server.
'
' Wine's VBScript (8.0) has no ChrW or AscW; Chr takes code page 936 codes, so the test
' runs with that code page: Chr(&HCDF5) & Chr(&HCEE5) is the name the sample's sheet
' 4 holds at A4.
Option Explicit

Dim report, app, book, sheet, same, found, value
Dim workbook, damaged, saveAs
workbook = WScript.Arguments(0)
damaged = WScript.Arguments(1)
saveAs = WScript.Arguments(2)
Set report = CreateObject("Scripting.FileSystemObject").OpenTextFile(WScript.Arguments(3), 2, True, -1)

Sub Step(name)
    report.WriteLine name & vbTab & Hex(Err.Number) & vbTab & Err.Description & vbTab & _
        Err.Source & vbTab & value
    Err.Clear
    value = ""
End Sub

On Error Resume Next
Set app = CreateObject("ket.application")
Step "create"
app.DisplayAlerts = False

' A damaged file is refused with the reader's reason.
Set book = app.Workbooks.Open(damaged)
Step "open damaged"

Set book = app.Workbooks.Open(workbook)
Step "open"
Set sheet = book.Worksheets.Item(4)
value = sheet.Name
Step "worksheets item"

' Arguments after a property that takes none go to its result's default member.
Set same = book.Worksheets(4)
value = same.Name
Step "worksheets default"
Set same = book.Worksheets(4, 1)
Step "worksheets too many"

sheet.Range("D2").Value = 42.5
value = sheet.Range("D2").Value
Step "range value"
sheet.Cells(3, 4).Value = 42.5
value = sheet.Range("D3").Value
Step "cells default"

Set found = sheet.Range("A1:C7").Find(Chr(&HCDF5) & Chr(&HCEE5))
value = found.Address
Step "find"

Set found = sheet.Range("1A!!")
Step "bad address"
sheet.Range("A1").Font.Size = 1000
Step "value out of range"

sheet.Protect "pw"
sheet.Range("A1").Value = 1
Step "protected sheet"
sheet.Unprotect "pw"

sheet.Range("A1").Font.Color = 255
value = sheet.Range("A1").Font.Color
Step "font color"

' After the refusals, the sheet still answers.
value = sheet.Name & " " & sheet.Range("A2").Value & " " & sheet.Cells(4, 1).Value
Step "sheet after refusals"

book.SaveAs saveAs
Step "save as"
book.Close
Step "close"
app.Quit
Step "quit"
report.Close
