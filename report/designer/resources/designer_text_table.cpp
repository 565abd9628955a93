#include "report/designer/resources/designer_text_table.h"

namespace report {

// In the format of a language file: the texts of every key the designer's windows, dialogs,
// trees and menus ask for, but for the 14 the report core adds itself at its start-up
// (designer_texts.cpp). Keys whose text no window defines read "Text " and the key.
const char* const kDesignerTextTable =
    R"xml(<?xml version="1.1" encoding="utf-8"?>
<Resources CodePage="1252">
<StrRes Name="2000" Text="Object Inspector"/>
<StrRes Name="2100" Text="Data Tree"/>
<StrRes Name="2101" Text="Data"/>
<StrRes Name="2102" Text="Variables"/>
<StrRes Name="2103" Text="Functions"/>
<StrRes Name="2104" Text="Create field"/>
<StrRes Name="2105" Text="Create caption"/>
<StrRes Name="2106" Text="Classes"/>
<StrRes Name="2200" Text="Report Tree"/>
<StrRes Name="2300" Text="Open Script File"/>
<StrRes Name="2301" Text="Save Script to File"/>
<StrRes Name="2302" Text="Run Script"/>
<StrRes Name="2303" Text="Trace Into"/>
<StrRes Name="2304" Text="Terminate Script"/>
<StrRes Name="2305" Text="Evaluate"/>
<StrRes Name="2306" Text="Language:"/>
<StrRes Name="2307" Text="Align"/>
<StrRes Name="2308" Text="Align Left"/>
<StrRes Name="2309" Text="Align Middle"/>
<StrRes Name="2310" Text="Align Right"/>
<StrRes Name="2311" Text="Align Top"/>
<StrRes Name="2312" Text="Align Center"/>
<StrRes Name="2313" Text="Align Bottom"/>
<StrRes Name="2314" Text="Space Horizontally"/>
<StrRes Name="2315" Text="Space Vertically"/>
<StrRes Name="2316" Text="Center Horizontally in Band"/>
<StrRes Name="2317" Text="Center Vertically in Band"/>
<StrRes Name="2318" Text="Same Width"/>
<StrRes Name="2319" Text="Same Height"/>
<StrRes Name="2320" Text="Text"/>
<StrRes Name="2321" Text="Style"/>
<StrRes Name="2322" Text="Font Name"/>
<StrRes Name="2323" Text="Font Size"/>
<StrRes Name="2324" Text="Bold"/>
<StrRes Name="2325" Text="Italic"/>
<StrRes Name="2326" Text="Underline"/>
<StrRes Name="2327" Text="Font Color"/>
<StrRes Name="2328" Text="Highlight"/>
<StrRes Name="2329" Text="Text Rotation"/>
<StrRes Name="2330" Text="Align Left"/>
<StrRes Name="2331" Text="Align Center"/>
<StrRes Name="2332" Text="Align Right"/>
<StrRes Name="2333" Text="Justify"/>
<StrRes Name="2334" Text="Align Top"/>
<StrRes Name="2335" Text="Align Middle"/>
<StrRes Name="2336" Text="Align Bottom"/>
<StrRes Name="2337" Text="Frame"/>
<StrRes Name="2338" Text="Top Line"/>
<StrRes Name="2339" Text="Bottom Line"/>
<StrRes Name="2340" Text="Left Line"/>
<StrRes Name="2341" Text="Right Line"/>
<StrRes Name="2342" Text="All Frame Lines"/>
<StrRes Name="2343" Text="No Frame"/>
<StrRes Name="2344" Text="Shadow"/>
<StrRes Name="2345" Text="Background Color"/>
<StrRes Name="2346" Text="Frame Color"/>
<StrRes Name="2347" Text="Frame Style"/>
<StrRes Name="2348" Text="Frame Width"/>
<StrRes Name="2349" Text="Standard"/>
<StrRes Name="2350" Text="New Report"/>
<StrRes Name="2351" Text="Open Report"/>
<StrRes Name="2352" Text="Save Report"/>
<StrRes Name="2353" Text="Preview"/>
<StrRes Name="2354" Text="New Report Page"/>
<StrRes Name="2355" Text="New Dialog Page"/>
<StrRes Name="2356" Text="Delete Page"/>
<StrRes Name="2357" Text="Page Settings"/>
<StrRes Name="2358" Text="Variables"/>
<StrRes Name="2359" Text="Cut"/>
<StrRes Name="2360" Text="Copy"/>
<StrRes Name="2361" Text="Paste"/>
<StrRes Name="2362" Text="Copy Formatting"/>
<StrRes Name="2363" Text="Undo"/>
<StrRes Name="2364" Text="Redo"/>
<StrRes Name="2365" Text="Group"/>
<StrRes Name="2366" Text="Ungroup"/>
<StrRes Name="2367" Text="Show Grid"/>
<StrRes Name="2368" Text="Align to Grid"/>
<StrRes Name="2369" Text="Fit to Grid"/>
<StrRes Name="2370" Text="Zoom"/>
<StrRes Name="2371" Text="Extra Tools"/>
<StrRes Name="2372" Text="Select Tool"/>
<StrRes Name="2373" Text="Hand Tool"/>
<StrRes Name="2374" Text="Zoom Tool"/>
<StrRes Name="2375" Text="Edit Text Tool"/>
<StrRes Name="2376" Text="Copy Format Tool"/>
<StrRes Name="2377" Text="Insert Band"/>
<StrRes Name="2378" Text="&amp;File"/>
<StrRes Name="2379" Text="&amp;Edit"/>
<StrRes Name="2380" Text="Find..."/>
<StrRes Name="2381" Text="Find Next"/>
<StrRes Name="2382" Text="Replace..."/>
<StrRes Name="2383" Text="&amp;Report"/>
<StrRes Name="2384" Text="Data..."/>
<StrRes Name="2385" Text="Options..."/>
<StrRes Name="2386" Text="Styles..."/>
<StrRes Name="2387" Text="&amp;View"/>
<StrRes Name="2388" Text="Toolbars"/>
<StrRes Name="2389" Text="Standard"/>
<StrRes Name="2390" Text="Text"/>
<StrRes Name="2391" Text="Frame"/>
<StrRes Name="2392" Text="Alignment Palette"/>
<StrRes Name="2393" Text="Extra Tools"/>
<StrRes Name="2394" Text="Object Inspector"/>
<StrRes Name="2395" Text="Data Tree"/>
<StrRes Name="2396" Text="Report Tree"/>
<StrRes Name="2397" Text="Rulers"/>
<StrRes Name="2398" Text="Guides"/>
<StrRes Name="2399" Text="Delete Guides"/>
<StrRes Name="2400" Text="Options..."/>
<StrRes Name="2401" Text="&amp;Help"/>
<StrRes Name="2402" Text="Help Contents..."/>
<StrRes Name="2403" Text="About DovaVavudo..."/>
<StrRes Name="2404" Text="Tab Order..."/>
<StrRes Name="2405" Text="Undo"/>
<StrRes Name="2406" Text="Redo"/>
<StrRes Name="2407" Text="Cut"/>
<StrRes Name="2408" Text="Copy"/>
<StrRes Name="2409" Text="Paste"/>
<StrRes Name="2410" Text="Group"/>
<StrRes Name="2411" Text="Ungroup"/>
<StrRes Name="2412" Text="Delete"/>
<StrRes Name="2413" Text="Delete Page"/>
<StrRes Name="2414" Text="Select All"/>
<StrRes Name="2415" Text="Edit..."/>
<StrRes Name="2416" Text="Bring to Front"/>
<StrRes Name="2417" Text="Send to Back"/>
<StrRes Name="2418" Text="New..."/>
<StrRes Name="2419" Text="New Report"/>
<StrRes Name="2420" Text="New Page"/>
<StrRes Name="2421" Text="New Dialog"/>
<StrRes Name="2422" Text="Open..."/>
<StrRes Name="2423" Text="Save"/>
<StrRes Name="2424" Text="Save As..."/>
<StrRes Name="2425" Text="Variables..."/>
<StrRes Name="2426" Text="Page Settings..."/>
<StrRes Name="2427" Text="Preview"/>
<StrRes Name="2428" Text="Exit"/>
<StrRes Name="2429" Text="Report Title"/>
<StrRes Name="2430" Text="Report Summary"/>
<StrRes Name="2431" Text="Page Header"/>
<StrRes Name="2432" Text="Page Footer"/>
<StrRes Name="2433" Text="Header"/>
<StrRes Name="2434" Text="Footer"/>
<StrRes Name="2435" Text="Master Data"/>
<StrRes Name="2436" Text="Detail Data"/>
<StrRes Name="2437" Text="Subdetail Data"/>
<StrRes Name="2438" Text="Data 4th level"/>
<StrRes Name="2439" Text="Data 5th level"/>
<StrRes Name="2440" Text="Data 6th level"/>
<StrRes Name="2441" Text="Group Header"/>
<StrRes Name="2442" Text="Group Footer"/>
<StrRes Name="2443" Text="Child"/>
<StrRes Name="2444" Text="Column Header"/>
<StrRes Name="2445" Text="Column Footer"/>
<StrRes Name="2446" Text="Overlay"/>
<StrRes Name="2447" Text="Vertical bands"/>
<StrRes Name="2448" Text="Header"/>
<StrRes Name="2449" Text="Footer"/>
<StrRes Name="2450" Text="Master Data"/>
<StrRes Name="2451" Text="Detail Data"/>
<StrRes Name="2452" Text="Subdetail Data"/>
<StrRes Name="2453" Text="Group Header"/>
<StrRes Name="2454" Text="Group Footer"/>
<StrRes Name="2455" Text="Child"/>
<StrRes Name="2456" Text="0°"/>
<StrRes Name="2457" Text="45°"/>
<StrRes Name="2458" Text="90°"/>
<StrRes Name="2459" Text="180°"/>
<StrRes Name="2460" Text="270°"/>
<StrRes Name="2461" Text="Font Settings"/>
<StrRes Name="2462" Text="Bold"/>
<StrRes Name="2463" Text="Italic"/>
<StrRes Name="2464" Text="Underline"/>
<StrRes Name="2465" Text="SuperScript"/>
<StrRes Name="2466" Text="SubScript"/>
<StrRes Name="2467" Text="Condensed"/>
<StrRes Name="2468" Text="Wide"/>
<StrRes Name="2469" Text="12 cpi"/>
<StrRes Name="2470" Text="15 cpi"/>
<StrRes Name="2471" Text="Report (*.zu3)|*.zu3"/>
<StrRes Name="2472" Text="Pascal files (*.pas)|*.pas|C++ files (*.cpp)|*.cpp|JavaScript files (*.js)|*.js|Basic files (*.vb)|*.vb|All files|*.*"/>
<StrRes Name="2473" Text="Pascal files (*.pas)|*.pas|C++ files (*.cpp)|*.cpp|JavaScript files (*.js)|*.js|Basic files (*.vb)|*.vb|All files|*.*"/>
<StrRes Name="2474" Text="Connections..."/>
<StrRes Name="2475" Text="Language"/>
<StrRes Name="2476" Text="Toggle breakpoint"/>
<StrRes Name="2477" Text="Run to cursor"/>
<StrRes Name="2478" Text="!Add child band"/>
<StrRes Name="2600" Text="Text 2600"/>
<StrRes Name="2601" Text="Text 2601"/>
<StrRes Name="2602" Text="Text 2602"/>
<StrRes Name="2603" Text="Text 2603"/>
<StrRes Name="2700" Text="Page Options"/>
<StrRes Name="2701" Text="Paper"/>
<StrRes Name="2702" Text="Width"/>
<StrRes Name="2703" Text="Height"/>
<StrRes Name="2704" Text="Size"/>
<StrRes Name="2705" Text="Orientation"/>
<StrRes Name="2706" Text="Left"/>
<StrRes Name="2707" Text="Top"/>
<StrRes Name="2708" Text="Right"/>
<StrRes Name="2709" Text="Bottom"/>
<StrRes Name="2710" Text="Margins"/>
<StrRes Name="2711" Text="Paper Source"/>
<StrRes Name="2712" Text="First page"/>
<StrRes Name="2713" Text="Other pages"/>
<StrRes Name="2714" Text="Portrait"/>
<StrRes Name="2715" Text="Landscape"/>
<StrRes Name="2716" Text="Other options"/>
<StrRes Name="2717" Text="Columns"/>
<StrRes Name="2718" Text="Number"/>
<StrRes Name="2719" Text="Width"/>
<StrRes Name="2720" Text="Positions"/>
<StrRes Name="2721" Text="Other"/>
<StrRes Name="2722" Text="Duplex"/>
<StrRes Name="2723" Text="Print to previous page"/>
<StrRes Name="2724" Text="Mirror margins"/>
<StrRes Name="2725" Text="Large height in design mode"/>
<StrRes Name="2726" Text="Endless page width"/>
<StrRes Name="2727" Text="Endless page height"/>
<StrRes Name="2800" Text="Select Report Datasets"/>
<StrRes Name="2900" Text="Edit Variables"/>
<StrRes Name="2901" Text="Category"/>
<StrRes Name="2902" Text="Variable"/>
<StrRes Name="2903" Text="Edit"/>
<StrRes Name="2904" Text="Delete"/>
<StrRes Name="2905" Text="List"/>
<StrRes Name="2906" Text="Load"/>
<StrRes Name="2907" Text="Save"/>
<StrRes Name="2908" Text="Expression:"/>
<StrRes Name="2909" Text="Dictionary (*.zd3)|*.zd3"/>
<StrRes Name="2910" Text="Dictionary (*.zd3)|*.zd3"/>
<StrRes Name="3000" Text="Designer Options"/>
<StrRes Name="3001" Text="Grid"/>
<StrRes Name="3002" Text="Type"/>
<StrRes Name="3003" Text="Size"/>
<StrRes Name="3004" Text="Dialog form:"/>
<StrRes Name="3005" Text="Other"/>
<StrRes Name="3006" Text="Fonts"/>
<StrRes Name="3007" Text="Code window"/>
<StrRes Name="3008" Text="Memo editor"/>
<StrRes Name="3009" Text="Size"/>
<StrRes Name="3010" Text="Size"/>
<StrRes Name="3011" Text="Colors"/>
<StrRes Name="3012" Text="Gap between bands:"/>
<StrRes Name="3013" Text="cm"/>
<StrRes Name="3014" Text="in"/>
<StrRes Name="3015" Text="pt"/>
<StrRes Name="3016" Text="pt"/>
<StrRes Name="3017" Text="pt"/>
<StrRes Name="3018" Text="Centimeters:"/>
<StrRes Name="3019" Text="Inches:"/>
<StrRes Name="3020" Text="Pixels:"/>
<StrRes Name="3021" Text="Show grid"/>
<StrRes Name="3022" Text="Align to Grid"/>
<StrRes Name="3023" Text="Show editor after insert"/>
<StrRes Name="3024" Text="Use object's font settings"/>
<StrRes Name="3025" Text="Workspace"/>
<StrRes Name="3026" Text="Tool windows"/>
<StrRes Name="3027" Text="LCD grid color"/>
<StrRes Name="3028" Text="Free bands placement"/>
<StrRes Name="3029" Text="Show drop-down fields list"/>
<StrRes Name="3030" Text="Show startup screen"/>
<StrRes Name="3031" Text="Restore defaults"/>
<StrRes Name="3032" Text="Show band captions"/>
<StrRes Name="3100" Text="Select DataSet"/>
<StrRes Name="3101" Text="Number of records:"/>
<StrRes Name="3200" Text="Group"/>
<StrRes Name="3201" Text="Break on"/>
<StrRes Name="3202" Text="Options"/>
<StrRes Name="3203" Text="Data field"/>
<StrRes Name="3204" Text="Expression"/>
<StrRes Name="3205" Text="Keep group together"/>
<StrRes Name="3206" Text="Start new page"/>
<StrRes Name="3207" Text="Show in outline"/>
<StrRes Name="3300" Text="System Memo"/>
<StrRes Name="3301" Text="Data band"/>
<StrRes Name="3302" Text="DataSet"/>
<StrRes Name="3303" Text="DataField"/>
<StrRes Name="3304" Text="Function"/>
<StrRes Name="3305" Text="Expression"/>
<StrRes Name="3306" Text="Aggregate value"/>
<StrRes Name="3307" Text="System variable"/>
<StrRes Name="3308" Text="Count invisible bands"/>
<StrRes Name="3309" Text="Text"/>
<StrRes Name="3310" Text="Running total"/>
<StrRes Name="3400" Text="Text 3400"/>
<StrRes Name="3401" Text="Text 3401"/>
<StrRes Name="3402" Text="Text 3402"/>
<StrRes Name="3403" Text="Text 3403"/>
<StrRes Name="3500" Text="Text 3500"/>
<StrRes Name="3501" Text="Text 3501"/>
<StrRes Name="3502" Text="Text 3502"/>
<StrRes Name="3503" Text="Text 3503"/>
<StrRes Name="3504" Text="Text 3504"/>
<StrRes Name="3505" Text="Text 3505"/>
<StrRes Name="3506" Text="Text 3506"/>
<StrRes Name="3507" Text="Text 3507"/>
<StrRes Name="3508" Text="Text 3508"/>
<StrRes Name="3509" Text="Text 3509"/>
<StrRes Name="3510" Text="Text 3510"/>
<StrRes Name="3511" Text="Text 3511"/>
<StrRes Name="3600" Text="Text 3600"/>
<StrRes Name="3601" Text="Text 3601"/>
<StrRes Name="3602" Text="Text 3602"/>
<StrRes Name="3603" Text="Text 3603"/>
<StrRes Name="3604" Text="Text 3604"/>
<StrRes Name="3605" Text="Text 3605"/>
<StrRes Name="3700" Text="Text 3700"/>
<StrRes Name="3800" Text="Text 3800"/>
<StrRes Name="3801" Text="Text 3801"/>
<StrRes Name="3802" Text="Text 3802"/>
<StrRes Name="3803" Text="Text 3803"/>
<StrRes Name="3804" Text="Text 3804"/>
<StrRes Name="3805" Text="Text 3805"/>
<StrRes Name="3900" Text="Memo"/>
<StrRes Name="3901" Text="Insert Expression"/>
<StrRes Name="3902" Text="Insert Aggregate"/>
<StrRes Name="3903" Text="Insert Formatting"/>
<StrRes Name="3904" Text="Word Wrap"/>
<StrRes Name="3905" Text="Text"/>
<StrRes Name="3906" Text="Format"/>
<StrRes Name="3907" Text="Highlight"/>
<StrRes Name="4000" Text="Picture"/>
<StrRes Name="4001" Text="Load"/>
<StrRes Name="4002" Text="Copy"/>
<StrRes Name="4003" Text="Paste"/>
<StrRes Name="4004" Text="Clear"/>
<StrRes Name="4100" Text="Text 4100"/>
<StrRes Name="4101" Text="Text 4101"/>
<StrRes Name="4102" Text="Text 4102"/>
<StrRes Name="4103" Text="Text 4103"/>
<StrRes Name="4104" Text="Text 4104"/>
<StrRes Name="4105" Text="Text 4105"/>
<StrRes Name="4106" Text="Text 4106"/>
<StrRes Name="4107" Text="Text 4107"/>
<StrRes Name="4108" Text="Text 4108"/>
<StrRes Name="4109" Text="Text 4109"/>
<StrRes Name="4114" Text="Text 4114"/>
<StrRes Name="4115" Text="Text 4115"/>
<StrRes Name="4116" Text="Text 4116"/>
<StrRes Name="4117" Text="Text 4117"/>
<StrRes Name="4126" Text="Text 4126"/>
<StrRes Name="4200" Text="Text 4200"/>
<StrRes Name="4201" Text="Text 4201"/>
<StrRes Name="4202" Text="Text 4202"/>
<StrRes Name="4203" Text="Text 4203"/>
<StrRes Name="4204" Text="Text 4204"/>
<StrRes Name="4205" Text="Text 4205"/>
<StrRes Name="4206" Text="Text 4206"/>
<StrRes Name="4207" Text="Text 4207"/>
<StrRes Name="4208" Text="Text 4208"/>
<StrRes Name="4209" Text="Text 4209"/>
<StrRes Name="4210" Text="Text 4210"/>
<StrRes Name="4211" Text="Text 4211"/>
<StrRes Name="4212" Text="Text 4212"/>
<StrRes Name="4213" Text="Text 4213"/>
<StrRes Name="4300" Text="Text 4300"/>
<StrRes Name="4301" Text="Text 4301"/>
<StrRes Name="4302" Text="Text 4302"/>
<StrRes Name="4303" Text="Text 4303"/>
<StrRes Name="4304" Text="Text 4304"/>
<StrRes Name="4305" Text="Text 4305"/>
<StrRes Name="4306" Text="Text 4306"/>
<StrRes Name="4307" Text="Text 4307"/>
<StrRes Name="4308" Text="Text 4308"/>
<StrRes Name="4309" Text="Text 4309"/>
<StrRes Name="4310" Text="Text 4310"/>
<StrRes Name="4311" Text="Text 4311"/>
<StrRes Name="4312" Text="Text 4312"/>
<StrRes Name="4313" Text="Text 4313"/>
<StrRes Name="4314" Text="Text 4314"/>
<StrRes Name="4315" Text="Text 4315"/>
<StrRes Name="4316" Text="Text 4316"/>
<StrRes Name="4317" Text="Text 4317"/>
<StrRes Name="4318" Text="Text 4318"/>
<StrRes Name="4319" Text="Text 4319"/>
<StrRes Name="4320" Text="Text 4320"/>
<StrRes Name="4321" Text="Text 4321"/>
<StrRes Name="4322" Text="Text 4322"/>
<StrRes Name="4323" Text="Text 4323"/>
<StrRes Name="4324" Text="Text 4324"/>
<StrRes Name="4325" Text="Text 4325"/>
<StrRes Name="4326" Text="Text 4326"/>
<StrRes Name="4327" Text="Text 4327"/>
<StrRes Name="4328" Text="Text 4328"/>
<StrRes Name="4329" Text="Text 4329"/>
<StrRes Name="4330" Text="Text 4330"/>
<StrRes Name="4331" Text="Text 4331"/>
<StrRes Name="4400" Text="Expression Editor"/>
<StrRes Name="4401" Text="Expression:"/>
<StrRes Name="4500" Text="Display Format"/>
<StrRes Name="4501" Text="Category"/>
<StrRes Name="4502" Text="Format"/>
<StrRes Name="4503" Text="Format string:"/>
<StrRes Name="4504" Text="Decimal separator:"/>
<StrRes Name="4600" Text="Highlight"/>
<StrRes Name="4601" Text="Color..."/>
<StrRes Name="4602" Text="Color..."/>
<StrRes Name="4603" Text="Condition"/>
<StrRes Name="4604" Text="Font"/>
<StrRes Name="4605" Text="Background"/>
<StrRes Name="4606" Text="Bold"/>
<StrRes Name="4607" Text="Italic"/>
<StrRes Name="4608" Text="Underline"/>
<StrRes Name="4609" Text="Transparent"/>
<StrRes Name="4610" Text="Other"/>
<StrRes Name="4700" Text="Report Settings"/>
<StrRes Name="4701" Text="General"/>
<StrRes Name="4702" Text="Printer settings"/>
<StrRes Name="4703" Text="Copies"/>
<StrRes Name="4704" Text="General"/>
<StrRes Name="4705" Text="Password"/>
<StrRes Name="4706" Text="Collate copies"/>
<StrRes Name="4707" Text="Double pass"/>
<StrRes Name="4708" Text="Print if empty"/>
<StrRes Name="4709" Text="Description"/>
<StrRes Name="4710" Text="Name"/>
<StrRes Name="4711" Text="Description"/>
<StrRes Name="4712" Text="Picture"/>
<StrRes Name="4713" Text="Author"/>
<StrRes Name="4714" Text="Major"/>
<StrRes Name="4715" Text="Minor"/>
<StrRes Name="4716" Text="Release"/>
<StrRes Name="4717" Text="Build"/>
<StrRes Name="4718" Text="Created"/>
<StrRes Name="4719" Text="Modified"/>
<StrRes Name="4720" Text="Description"/>
<StrRes Name="4721" Text="Version"/>
<StrRes Name="4722" Text="Browse..."/>
<StrRes Name="4723" Text="Inheritance settings"/>
<StrRes Name="4724" Text="Select the option:"/>
<StrRes Name="4725" Text="Don't change"/>
<StrRes Name="4726" Text="Detach the base report"/>
<StrRes Name="4727" Text="Inherit from base report:"/>
<StrRes Name="4728" Text="Inheritance"/>
<StrRes Name="4729" Text="Templates path :"/>
<StrRes Name="4800" Text="Lines"/>
<StrRes Name="4900" Text="Text 4900"/>
<StrRes Name="4901" Text="Text 4901"/>
<StrRes Name="5100" Text="Style Editor"/>
<StrRes Name="5101" Text="Color..."/>
<StrRes Name="5102" Text="Font..."/>
<StrRes Name="5103" Text="Frame..."/>
<StrRes Name="5104" Text="Add"/>
<StrRes Name="5105" Text="Delete"/>
<StrRes Name="5106" Text="Edit"/>
<StrRes Name="5107" Text="Load"/>
<StrRes Name="5108" Text="Save"/>
<StrRes Name="5200" Text="Frame Editor"/>
<StrRes Name="5201" Text="Frame"/>
<StrRes Name="5202" Text="Frame line"/>
<StrRes Name="5203" Text="Shadow"/>
<StrRes Name="5204" Text="Top Line"/>
<StrRes Name="5205" Text="Bottom Line"/>
<StrRes Name="5206" Text="Left Line"/>
<StrRes Name="5207" Text="Right Line"/>
<StrRes Name="5208" Text="All Frame Lines"/>
<StrRes Name="5209" Text="No Frame"/>
<StrRes Name="5210" Text="Frame Color"/>
<StrRes Name="5211" Text="Frame Style"/>
<StrRes Name="5212" Text="Frame Width"/>
<StrRes Name="5213" Text="Shadow"/>
<StrRes Name="5214" Text="Shadow Color"/>
<StrRes Name="5215" Text="Shadow Width"/>
<StrRes Name="5300" Text="New Item"/>
<StrRes Name="5301" Text="Items"/>
<StrRes Name="5302" Text="Templates"/>
<StrRes Name="5303" Text="Inherit the report"/>
<StrRes Name="5400" Text="Tab Order"/>
<StrRes Name="5401" Text="Controls listed in tab order:"/>
<StrRes Name="5402" Text="Move Up"/>
<StrRes Name="5403" Text="Move Down"/>
<StrRes Name="5500" Text="Evaluate"/>
<StrRes Name="5501" Text="Expression"/>
<StrRes Name="5502" Text="Result"/>
<StrRes Name="5600" Text="Report Wizard"/>
<StrRes Name="5601" Text="Data"/>
<StrRes Name="5602" Text="Fields"/>
<StrRes Name="5603" Text="Groups"/>
<StrRes Name="5604" Text="Layout"/>
<StrRes Name="5605" Text="Style"/>
<StrRes Name="5606" Text="Step 1. Select the dataset."/>
<StrRes Name="5607" Text="Step 2. Select the fields to display."/>
<StrRes Name="5608" Text="Step 3. Create groups (optional)."/>
<StrRes Name="5609" Text="Step 4. Define the page orientation and data layout."/>
<StrRes Name="5610" Text="Step 5. Choose the report style."/>
<StrRes Name="5611" Text="Add &gt;"/>
<StrRes Name="5612" Text="Add all &gt;&gt;"/>
<StrRes Name="5613" Text="&lt; Remove"/>
<StrRes Name="5614" Text="&lt;&lt; Remove all"/>
<StrRes Name="5615" Text="Add &gt;"/>
<StrRes Name="5616" Text="&lt; Remove"/>
<StrRes Name="5617" Text="Selected fields:"/>
<StrRes Name="5618" Text="Available fields:"/>
<StrRes Name="5619" Text="Groups:"/>
<StrRes Name="5620" Text="Orientation"/>
<StrRes Name="5621" Text="Layout"/>
<StrRes Name="5622" Text="Portrait"/>
<StrRes Name="5623" Text="Landscape"/>
<StrRes Name="5624" Text="Tabular"/>
<StrRes Name="5625" Text="Columnar"/>
<StrRes Name="5626" Text="Fit fields to page width"/>
<StrRes Name="5627" Text="&lt;&lt; Back"/>
<StrRes Name="5628" Text="Next &gt;&gt;"/>
<StrRes Name="5629" Text="Finish"/>
<StrRes Name="5630" Text="New table..."/>
<StrRes Name="5631" Text="New query..."/>
<StrRes Name="5632" Text="Text 5632"/>
<StrRes Name="5633" Text="Text 5633"/>
<StrRes Name="5634" Text="Text 5634"/>
<StrRes Name="5635" Text="Text 5635"/>
<StrRes Name="5636" Text="Text 5636"/>
<StrRes Name="5700" Text="Text 5700"/>
<StrRes Name="5701" Text="Text 5701"/>
<StrRes Name="5702" Text="Text 5702"/>
<StrRes Name="5703" Text="Text 5703"/>
<StrRes Name="5704" Text="Text 5704"/>
<StrRes Name="5705" Text="Text 5705"/>
<StrRes Name="5706" Text="Text 5706"/>
<StrRes Name="5707" Text="Text 5707"/>
<StrRes Name="5708" Text="Text 5708"/>
<StrRes Name="5709" Text="Text 5709"/>
<StrRes Name="5710" Text="Text 5710"/>
<StrRes Name="5711" Text="Text 5711"/>
<StrRes Name="5712" Text="Text 5712"/>
<StrRes Name="5713" Text="Text 5713"/>
<StrRes Name="5714" Text="Text 5714"/>
<StrRes Name="5800" Text="Connections"/>
<StrRes Name="5801" Text="New"/>
<StrRes Name="5802" Text="Delete"/>
<StrRes Name="5900" Text="Watches"/>
<StrRes Name="5901" Text="Add Watch"/>
<StrRes Name="5902" Text="Delete Watch"/>
<StrRes Name="5903" Text="Edit Watch"/>
<StrRes Name="6004" Text="Sort by Name"/>
<StrRes Name="oiProp" Text="Properties"/>
<StrRes Name="oiEvent" Text="Events"/>
<StrRes Name="dtNoData" Text="No data available."/>
<StrRes Name="dtNoData1" Text="Add data sets to the report with the Report|Data... command."/>
<StrRes Name="dtData" Text="Data"/>
<StrRes Name="dtSysVar" Text="System variables"/>
<StrRes Name="dtVar" Text="Variables"/>
<StrRes Name="dtFunc" Text="Functions"/>
<StrRes Name="dsCm" Text="Centimeters"/>
<StrRes Name="dsInch" Text="Inches"/>
<StrRes Name="dsPix" Text="Pixels"/>
<StrRes Name="dsChars" Text="Characters"/>
<StrRes Name="dsCode" Text="Code"/>
<StrRes Name="dsData" Text="Data"/>
<StrRes Name="dsPage" Text="Page"/>
<StrRes Name="dsRepFilter" Text="Report (*.zu3)|*.zu3"/>
<StrRes Name="dsComprRepFilter" Text="Compressed report (*.zu3)|*.zu3"/>
<StrRes Name="dsSavePreviewChanges" Text="Save changes to preview page?"/>
<StrRes Name="dsSaveChangesTo" Text="Save changes to "/>
<StrRes Name="dsCantLoad" Text="Couldn't load file"/>
<StrRes Name="dsStyleFile" Text="Style"/>
<StrRes Name="dsCantFindProc" Text="Could not locate the main proc"/>
<StrRes Name="dsClearScript" Text="This will clear all code. Do you want to continue?"/>
<StrRes Name="dsNoStyle" Text="No style"/>
<StrRes Name="dsNoDialogControls" Text="There are no dialog controls to place on a dialog page."/>
<StrRes Name="dsBadNumber" Text="Invalid number in the field &quot;%s&quot;."/>
<StrRes Name="dsEmptyName" Text="The name cannot be empty."/>
<StrRes Name="dsNoConnName" Text="Enter the name of the connection."/>
<StrRes Name="dsConnExists" Text="A connection &quot;%s&quot; of this kind already exists."/>
<StrRes Name="dsCantSaveSysConn" Text="Couldn't save the system connections: %s"/>
<StrRes Name="dsCantSaveUserConn" Text="Couldn't save the user connections: %s"/>
<StrRes Name="dsReadOnlyStore" Text="this settings store is read-only."/>
<StrRes Name="dsCantReadFile" Text="Couldn't load file &quot;%s&quot;: %s"/>
<StrRes Name="dsCantWriteFile" Text="Couldn't save file &quot;%s&quot;: %s"/>
<StrRes Name="dsWrongRoot" Text="The file &quot;%s&quot; is not a file of this kind: its root element is &quot;%s&quot;, &quot;%s&quot; was expected. Nothing was changed."/>
<StrRes Name="dsNoMetafiles" Text="Windows metafiles (WMF, EMF) are not supported. Save the picture as PNG, JPEG or BMP."/>
<StrRes Name="dsStyleSample" Text="Style sample"/>
<StrRes Name="dsTextNotFound" Text="Text '%s' not found"/>
<StrRes Name="dsReplace" Text="Replace this occurence of '%s'?"/>
<StrRes Name="vaNoVar" Text="(no variables defined)"/>
<StrRes Name="vaVar" Text="Variables"/>
<StrRes Name="vaDupName" Text="Duplicate name"/>
<StrRes Name="dbNotAssigned" Text="[not assigned]"/>
<StrRes Name="agAggregate" Text="Insert Aggregate"/>
<StrRes Name="vt1" Text="[DATE]"/>
<StrRes Name="vt2" Text="[TIME]"/>
<StrRes Name="vt3" Text="[PAGE#]"/>
<StrRes Name="vt4" Text="[TOTALPAGES#]"/>
<StrRes Name="vt5" Text="[PAGE#] of [TOTALPAGES#]"/>
<StrRes Name="vt6" Text="[LINE#]"/>
<StrRes Name="olStretched" Text="Stretched"/>
<StrRes Name="bcCalcChecksum" Text="Calc Checksum"/>
<StrRes Name="bcShowText" Text="Show Text"/>
<StrRes Name="alUserName" Text="User name"/>
<StrRes Name="alOriginal" Text="Original name"/>
<StrRes Name="qpName" Text="Name"/>
<StrRes Name="qpDataType" Text="Data type"/>
<StrRes Name="qpValue" Text="Value"/>
<StrRes Name="piEmpty" Text="Empty"/>
<StrRes Name="ch3D" Text="3D View"/>
<StrRes Name="chAxis" Text="Show Axis"/>
<StrRes Name="chsoNone" Text="None"/>
<StrRes Name="chsoAscending" Text="Ascending"/>
<StrRes Name="chsoDescending" Text="Descending"/>
<StrRes Name="chxtText" Text="Text"/>
<StrRes Name="chxtNumber" Text="Number"/>
<StrRes Name="chxtDate" Text="Date"/>
<StrRes Name="crStName" Text="Stretch names"/>
<StrRes Name="crResize" Text="Resize"/>
<StrRes Name="crSubtotal" Text="Subtotal"/>
<StrRes Name="crNone" Text="None"/>
<StrRes Name="crSum" Text="Sum"/>
<StrRes Name="crMin" Text="Min"/>
<StrRes Name="crMax" Text="Max"/>
<StrRes Name="crAvg" Text="Avg"/>
<StrRes Name="crCount" Text="Count"/>
<StrRes Name="crAsc" Text="A-Z"/>
<StrRes Name="crDesc" Text="Z-A"/>
<StrRes Name="fkText" Text="Text (no formatting)"/>
<StrRes Name="fkNumber" Text="Number"/>
<StrRes Name="fkDateTime" Text="Date/Time"/>
<StrRes Name="fkBoolean" Text="Boolean"/>
<StrRes Name="fkNumber1" Text="1234.5;%g"/>
<StrRes Name="fkNumber2" Text="1234.50;%2.2f"/>
<StrRes Name="fkNumber3" Text="1,234.50;%2.2n"/>
<StrRes Name="fkNumber4" Text="$1,234.50;%2.2m"/>
<StrRes Name="fkDateTime1" Text="11.28.2002;mm.dd.yyyy"/>
<StrRes Name="fkDateTime2" Text="28 nov 2002;dd mmm yyyy"/>
<StrRes Name="fkDateTime3" Text="November 28, 2002;mmmm dd, yyyy"/>
<StrRes Name="fkDateTime4" Text="02:14;hh:mm"/>
<StrRes Name="fkDateTime5" Text="02:14am;hh:mm am/pm"/>
<StrRes Name="fkDateTime6" Text="02:14:00;hh:mm:ss"/>
<StrRes Name="fkDateTime7" Text="02:14am, November 28, 2002;hh:mm am/pm, mmmm dd, yyyy"/>
<StrRes Name="fkBoolean1" Text="0,1;0,1"/>
<StrRes Name="fkBoolean2" Text="No,Yes;No,Yes"/>
<StrRes Name="fkBoolean3" Text="_,x;_,x"/>
<StrRes Name="fkBoolean4" Text="False,True;False,True"/>
<StrRes Name="rePrnOnPort" Text="on"/>
<StrRes Name="riNotInherited" Text="This report is not inherited."/>
<StrRes Name="riInherited" Text="This report is inherited from base report: %s"/>
<StrRes Name="wzStd" Text="Standard Report Wizard"/>
<StrRes Name="wzDMP" Text="Dot-Matrix Report Wizard"/>
<StrRes Name="wzStdEmpty" Text="Standard Report"/>
<StrRes Name="wzDMPEmpty" Text="Dot-Matrix Report"/>
<StrRes Name="ftAllFiles" Text="All files"/>
<StrRes Name="ftPictures" Text="Pictures"/>
<StrRes Name="ftDB" Text="Databases"/>
<StrRes Name="ftRichFile" Text="Rich text file"/>
<StrRes Name="ftTextFile" Text="Text file"/>
<StrRes Name="prNotAssigned" Text="(Not assigned)"/>
<StrRes Name="prPict" Text="(Picture)"/>
<StrRes Name="mvExpr" Text="Allow Expressions"/>
<StrRes Name="mvStretch" Text="Stretch"/>
<StrRes Name="mvStretchToMax" Text="Stretch to Max Height"/>
<StrRes Name="mvShift" Text="Shift"/>
<StrRes Name="mvShiftOver" Text="Shift When Overlapped"/>
<StrRes Name="mvVisible" Text="Visible"/>
<StrRes Name="mvPrintable" Text="Printable"/>
<StrRes Name="mvFont" Text="Font..."/>
<StrRes Name="mvFormat" Text="Display Format..."/>
<StrRes Name="mvClear" Text="Clear Contents"/>
<StrRes Name="mvAutoWidth" Text="Auto Width"/>
<StrRes Name="mvWWrap" Text="Word Wrap"/>
<StrRes Name="mvSuppress" Text="Suppress Repeated Values"/>
<StrRes Name="mvHideZ" Text="Hide Zeros"/>
<StrRes Name="mvHTML" Text="Allow HTML Tags"/>
<StrRes Name="lvDiagonal" Text="Diagonal"/>
<StrRes Name="pvAutoSize" Text="Auto Size"/>
<StrRes Name="pvCenter" Text="Center"/>
<StrRes Name="pvAspect" Text="Keep Aspect Ratio"/>
<StrRes Name="bvSplit" Text="Allow Split"/>
<StrRes Name="bvKeepChild" Text="Keep Child Together"/>
<StrRes Name="bvPrintChild" Text="Print Child If Invisible"/>
<StrRes Name="bvStartPage" Text="Start New Page"/>
<StrRes Name="bvPrintIfEmpty" Text="Print If Detail Empty"/>
<StrRes Name="bvKeepDetail" Text="Keep Detail Together"/>
<StrRes Name="bvKeepFooter" Text="Keep Footer Together"/>
<StrRes Name="bvReprint" Text="Reprint On New Page"/>
<StrRes Name="bvOnFirst" Text="Print On First Page"/>
<StrRes Name="bvOnLast" Text="Print On Last Page"/>
<StrRes Name="bvKeepGroup" Text="Keep Together"/>
<StrRes Name="bvFooterAfterEach" Text="Footer After Each Row"/>
<StrRes Name="bvDrillDown" Text="Drill-Down"/>
<StrRes Name="bvResetPageNo" Text="Reset Page Numbers"/>
<StrRes Name="srParent" Text="Print On Parent"/>
<StrRes Name="bvKeepHeader" Text="Keep Header Together"/>
<StrRes Name="obCatDraw" Text="Draw"/>
<StrRes Name="obCatOther" Text="Other objects"/>
<StrRes Name="obCatOtherControls" Text="Other controls"/>
<StrRes Name="obDiagLine" Text="Diagonal line"/>
<StrRes Name="obRect" Text="Rectangle"/>
<StrRes Name="obRoundRect" Text="Rounded rectangle"/>
<StrRes Name="obEllipse" Text="Ellipse"/>
<StrRes Name="obTrian" Text="Triangle"/>
<StrRes Name="obDiamond" Text="Diamond"/>
<StrRes Name="obLabel" Text="Label control"/>
<StrRes Name="obEdit" Text="Edit control"/>
<StrRes Name="obMemoC" Text="Memo control"/>
<StrRes Name="obButton" Text="Button control"/>
<StrRes Name="obChBoxC" Text="CheckBox control"/>
<StrRes Name="obRButton" Text="RadioButton control"/>
<StrRes Name="obLBox" Text="ListBox control"/>
<StrRes Name="obCBox" Text="ComboBox control"/>
<StrRes Name="obDateEdit" Text="DateEdit control"/>
<StrRes Name="obImageC" Text="Image control"/>
<StrRes Name="obPanel" Text="Panel control"/>
<StrRes Name="obGrBox" Text="GroupBox control"/>
<StrRes Name="obBBtn" Text="BitBtn control"/>
<StrRes Name="obSBtn" Text="SpeedButton control"/>
<StrRes Name="obMEdit" Text="MaskEdit control"/>
<StrRes Name="obChLB" Text="CheckListBox control"/>
<StrRes Name="obDBLookup" Text="DBLookupComboBox control"/>
<StrRes Name="obBevel" Text="Bevel object"/>
<StrRes Name="obShape" Text="Shape object"/>
<StrRes Name="obText" Text="Text object"/>
<StrRes Name="obSysText" Text="System text"/>
<StrRes Name="obLine" Text="Line object"/>
<StrRes Name="obPicture" Text="Picture object"/>
<StrRes Name="obRich" Text="Rich text object"/>
<StrRes Name="obOLE" Text="OLE object"/>
<StrRes Name="obChBox" Text="Check box object"/>
<StrRes Name="obChart" Text="Chart object"/>
<StrRes Name="obBarC" Text="Barcode object"/>
<StrRes Name="obCross" Text="Cross-tab object"/>
<StrRes Name="obDBCross" Text="DB Cross-tab object"/>
<StrRes Name="obGrad" Text="Gradient object"/>
<StrRes Name="obDMPText" Text="Dot-matrix text object"/>
<StrRes Name="obDMPLine" Text="Dot-matrix line object"/>
<StrRes Name="obDMPCmd" Text="Dot-matrix command object"/>
<StrRes Name="obBDEDB" Text="BDE Database"/>
<StrRes Name="obBDETb" Text="BDE Table"/>
<StrRes Name="obBDEQ" Text="BDE Query"/>
<StrRes Name="obBDEComps" Text="BDE components"/>
<StrRes Name="obIBXDB" Text="IBX Database"/>
<StrRes Name="obIBXTb" Text="IBX Table"/>
<StrRes Name="obIBXQ" Text="IBX Query"/>
<StrRes Name="obIBXComps" Text="IBX components"/>
<StrRes Name="obADODB" Text="ADO Database"/>
<StrRes Name="obADOTb" Text="ADO Table"/>
<StrRes Name="obADOQ" Text="ADO Query"/>
<StrRes Name="obADOComps" Text="ADO components"/>
<StrRes Name="obDBXDB" Text="DBX Database"/>
<StrRes Name="obDBXTb" Text="DBX Table"/>
<StrRes Name="obDBXQ" Text="DBX Query"/>
<StrRes Name="obDBXComps" Text="DBX components"/>
<StrRes Name="obFIBDB" Text="FIB Database"/>
<StrRes Name="obZIVTb" Text="ZIV Table"/>
<StrRes Name="obFIBQ" Text="FIB Query"/>
<StrRes Name="obZIVComps" Text="ZIV components"/>
<StrRes Name="obDataBases" Text="Databases"/>
<StrRes Name="obTables" Text="Tables"/>
<StrRes Name="obQueries" Text="Queries"/>
<StrRes Name="ctString" Text="String"/>
<StrRes Name="ctDate" Text="Date and Time"/>
<StrRes Name="ctConv" Text="Conversions"/>
<StrRes Name="ctFormat" Text="Formatting"/>
<StrRes Name="ctMath" Text="Mathematical"/>
<StrRes Name="ctOther" Text="Other"/>
<StrRes Name="IntToStr" Text="Converts an integer value to a string"/>
<StrRes Name="FloatToStr" Text="Converts a float value to a string"/>
<StrRes Name="DateToStr" Text="Converts a date to a string"/>
<StrRes Name="TimeToStr" Text="Converts a time to a string"/>
<StrRes Name="DateTimeToStr" Text="Converts a date and time to a string"/>
<StrRes Name="VarToStr" Text="Converts a variant value to a string"/>
<StrRes Name="StrToInt" Text="Converts a string to an integer value"/>
<StrRes Name="StrToInt64" Text="Converts a string to a 64-bit integer value"/>
<StrRes Name="StrToFloat" Text="Converts a string to a float value"/>
<StrRes Name="StrToDate" Text="Converts a string to a date"/>
<StrRes Name="StrToTime" Text="Converts a string to a time"/>
<StrRes Name="StrToDateTime" Text="Converts a string to a date and time"/>
<StrRes Name="Format" Text="Returns a string formatted from a format string and an array of arguments"/>
<StrRes Name="FormatFloat" Text="Formats a float value with the given format"/>
<StrRes Name="FormatDateTime" Text="Formats a date and time with the given format"/>
<StrRes Name="FormatMaskText" Text="Returns a string formatted with an edit mask"/>
<StrRes Name="EncodeDate" Text="Returns a date made of year, month and day"/>
<StrRes Name="DecodeDate" Text="Splits a date into year, month and day"/>
<StrRes Name="EncodeTime" Text="Returns a time made of hour, min, sec and msec"/>
<StrRes Name="DecodeTime" Text="Splits a time into hour, min, sec and msec"/>
<StrRes Name="Date" Text="Returns the current date"/>
<StrRes Name="Time" Text="Returns the current time"/>
<StrRes Name="Now" Text="Returns the current date and time"/>
<StrRes Name="DayOfWeek" Text="Returns the day of the week of a date"/>
<StrRes Name="IsLeapYear" Text="Returns True for a leap year"/>
<StrRes Name="DaysInMonth" Text="Returns the number of days in a month"/>
<StrRes Name="Length" Text="Returns the length of a string"/>
<StrRes Name="Copy" Text="Returns a part of a string"/>
<StrRes Name="Pos" Text="Returns the position of a substring in a string"/>
<StrRes Name="Delete" Text="Deletes a part of a string"/>
<StrRes Name="Insert" Text="Inserts a substring into a string"/>
<StrRes Name="Uppercase" Text="Converts a string to upper case"/>
<StrRes Name="Lowercase" Text="Converts a string to lower case"/>
<StrRes Name="Trim" Text="Removes leading and trailing blanks from a string"/>
<StrRes Name="NameCase" Text="Makes the first letter of each word upper case"/>
<StrRes Name="CompareText" Text="Compares two strings without regard to case"/>
<StrRes Name="Chr" Text="Returns the character of a code"/>
<StrRes Name="Ord" Text="Returns the code of a character"/>
<StrRes Name="SetLength" Text="Sets the length of a string"/>
<StrRes Name="Round" Text="Rounds a value to the nearest integer"/>
<StrRes Name="Trunc" Text="Truncates a value to an integer"/>
<StrRes Name="Int" Text="Returns the integer part of a value"/>
<StrRes Name="Frac" Text="Returns the fractional part of a value"/>
<StrRes Name="Sqrt" Text="Returns the square root of a value"/>
<StrRes Name="Abs" Text="Returns the absolute value"/>
<StrRes Name="Sin" Text="Returns the sine of an angle"/>
<StrRes Name="Cos" Text="Returns the cosine of an angle"/>
<StrRes Name="ArcTan" Text="Returns the arc tangent"/>
<StrRes Name="Tan" Text="Returns the tangent of an angle"/>
<StrRes Name="Exp" Text="Returns the exponential of a value"/>
<StrRes Name="Ln" Text="Returns the natural logarithm of a value"/>
<StrRes Name="Pi" Text="Returns 3.1415926..."/>
<StrRes Name="Inc" Text="Increments a value"/>
<StrRes Name="Dec" Text="Decrements a value"/>
<StrRes Name="RaiseException" Text="Raises an exception with the given message"/>
<StrRes Name="ShowMessage" Text="Shows a message box"/>
<StrRes Name="Randomize" Text="Starts the random number generator"/>
<StrRes Name="Random" Text="Returns a random number"/>
<StrRes Name="ValidInt" Text="Returns True when the string is a valid integer"/>
<StrRes Name="ValidFloat" Text="Returns True when the string is a valid float value"/>
<StrRes Name="ValidDate" Text="Returns True when the string is a valid date"/>
<StrRes Name="IIF" Text="Returns the first value when the expression is True, else the second"/>
<StrRes Name="Get" Text="Returns the value of a report variable"/>
<StrRes Name="Set" Text="Sets the value of a report variable"/>
<StrRes Name="InputBox" Text="Shows an input dialog and returns the entered text"/>
<StrRes Name="InputQuery" Text="Shows an input dialog; returns True when confirmed"/>
<StrRes Name="MessageDlg" Text="Shows a message dialog"/>
<StrRes Name="CreateOleObject" Text="Creates an OLE object"/>
<StrRes Name="VarArrayCreate" Text="Creates a variant array"/>
<StrRes Name="VarType" Text="Returns the type of a variant"/>
<StrRes Name="DayOf" Text="Returns the day of a date"/>
<StrRes Name="MonthOf" Text="Returns the month of a date"/>
<StrRes Name="YearOf" Text="Returns the year of a date"/>
<StrRes Name="ctAggregate" Text="Aggregate"/>
<StrRes Name="Sum" Text="Returns the sum of an expression over a band"/>
<StrRes Name="Avg" Text="Returns the average of an expression over a band"/>
<StrRes Name="Min" Text="Returns the minimum of an expression over a band"/>
<StrRes Name="Max" Text="Returns the maximum of an expression over a band"/>
<StrRes Name="Count" Text="Returns the number of rows of a band"/>
<StrRes Name="wzDBConn" Text="New Connection Wizard"/>
<StrRes Name="wzDBTable" Text="New Table Wizard"/>
<StrRes Name="wzDBQuery" Text="New Query Wizard"/>
<StrRes Name="cpName" Text="Name"/>
<StrRes Name="cpConnStr" Text="Connection string"/>
<StrRes Name="startCreateNew" Text="Create new report"/>
<StrRes Name="startCreateBlank" Text="Create blank report"/>
<StrRes Name="startOpenReport" Text="Open report"/>
<StrRes Name="startOpenLast" Text="Open last report"/>
<StrRes Name="startEditAliases" Text="Edit connection aliases"/>
<StrRes Name="startHelp" Text="Help"/>
<StrRes Name="crGroup" Text="Group"/>
<StrRes Name="propActive" Text="Specifies if a dataset is open"/>
<StrRes Name="propActive.TfrxHighlight" Text="Specifies if the highlight is used"/>
<StrRes Name="propAlign" Text="Places the object at a side of its parent or stretches it over the parent"/>
<StrRes Name="propAllowEdit" Text="Allows the prepared pages to be edited in the preview"/>
<StrRes Name="propAllowExpressions" Text="Evaluates expressions in square brackets in the text"/>
<StrRes Name="propAllowHTMLTags" Text="Interprets simple HTML tags in the text"/>
<StrRes Name="propAllowSplit" Text="Lets the band&#x27;s contents continue on the next page"/>
<StrRes Name="propArrowEnd" Text="Draws an arrow at the end of the line"/>
<StrRes Name="propArrowLength" Text="The length of the line&#x27;s arrows"/>
<StrRes Name="propArrowSolid" Text="Fills the line&#x27;s arrows"/>
<StrRes Name="propArrowStart" Text="Draws an arrow at the start of the line"/>
<StrRes Name="propArrowWidth" Text="The width of the line&#x27;s arrows"/>
<StrRes Name="propAuthor" Text="The name of the report&#x27;s author"/>
<StrRes Name="propAutoSize" Text="Sizes the object to fit its picture"/>
<StrRes Name="propAutoWidth" Text="Sizes the object&#x27;s width to fit its text"/>
<StrRes Name="propBCDToCurrency" Text="Reads BCD fields as currency values"/>
<StrRes Name="propBackPicture" Text="The picture printed under the page&#x27;s objects"/>
<StrRes Name="propBackPicturePrintable" Text="Prints the page&#x27;s background picture"/>
<StrRes Name="propBackPictureVisible" Text="Shows the page&#x27;s background picture"/>
<StrRes Name="propBin" Text="The printer&#x27;s paper bin for the first page"/>
<StrRes Name="propBinOtherPages" Text="The printer&#x27;s paper bin for the other pages"/>
<StrRes Name="propBorderStyle" Text="The style of the window&#x27;s border"/>
<StrRes Name="propBottomLine" Text="The bottom line of the frame"/>
<StrRes Name="propBottomMargin" Text="The bottom margin of the page"/>
<StrRes Name="propBrushStyle" Text="The fill pattern of the object"/>
<StrRes Name="propButtons" Text="The buttons shown in the preview window"/>
<StrRes Name="propCaption" Text="The text shown in the title or on the control"/>
<StrRes Name="propCenter" Text="Centres the picture in the object"/>
<StrRes Name="propCharSpacing" Text="The space added between characters"/>
<StrRes Name="propCharset" Text="The character set of the font"/>
<StrRes Name="propChild" Text="The child band printed after this band"/>
<StrRes Name="propClientHeight" Text="The height of the window&#x27;s inner area"/>
<StrRes Name="propClientWidth" Text="The width of the window&#x27;s inner area"/>
<StrRes Name="propClipped" Text="Clips the text to the object&#x27;s bounds"/>
<StrRes Name="propCloseDataSource" Text="Closes the data source when the report is finished"/>
<StrRes Name="propCollate" Text="Prints the copies collated"/>
<StrRes Name="propColor" Text="The colour of the object"/>
<StrRes Name="propColor.TFont" Text="The colour of the text"/>
<StrRes Name="propColor.TfrxFrame" Text="The colour of the frame&#x27;s lines"/>
<StrRes Name="propColor.TfrxFrameLine" Text="The colour of the frame line"/>
<StrRes Name="propColor.TfrxHighlight" Text="The fill colour used while the condition is true"/>
<StrRes Name="propColumnGap" Text="The gap between columns"/>
<StrRes Name="propColumnPositions" Text="The positions of the page&#x27;s columns"/>
<StrRes Name="propColumnWidth" Text="The width of one column"/>
<StrRes Name="propColumns" Text="The number of columns"/>
<StrRes Name="propCommand" Text="The escape command sent to the printer"/>
<StrRes Name="propCompressed" Text="Saves the report compressed"/>
<StrRes Name="propCondition" Text="The expression that must be true"/>
<StrRes Name="propConnectionName" Text="The name of the database connection"/>
<StrRes Name="propConvertNulls" Text="Converts null field values to zero or empty text"/>
<StrRes Name="propCopies" Text="The number of copies to print"/>
<StrRes Name="propCreateDate" Text="The date the report was created"/>
<StrRes Name="propCreationTime" Text="The time the object was created"/>
<StrRes Name="propCurColumn" Text="The current column"/>
<StrRes Name="propCurVColumn" Text="The current vertical column"/>
<StrRes Name="propCurX" Text="The current horizontal print position"/>
<StrRes Name="propCurY" Text="The current vertical print position"/>
<StrRes Name="propCursor" Text="The mouse pointer shown over the object in the preview"/>
<StrRes Name="propCurve" Text="The rounding of the rectangle&#x27;s corners"/>
<StrRes Name="propDataField" Text="The data field bound to the object"/>
<StrRes Name="propDataOnly" Text="Prints only the data, without other objects"/>
<StrRes Name="propDataSet" Text="The dataset bound to the object"/>
<StrRes Name="propDataSetName" Text="The name of the bound dataset"/>
<StrRes Name="propDataSource" Text="The data source of the control"/>
<StrRes Name="propDecimalSeparator" Text="The decimal separator of the formatted value"/>
<StrRes Name="propDefaultPath" Text="The folder opened first by the file dialogs"/>
<StrRes Name="propDescription" Text="The description of the object"/>
<StrRes Name="propDiagonal" Text="Draws the line diagonally"/>
<StrRes Name="propDisplayFormat" Text="The format of the values in the text"/>
<StrRes Name="propDotMatrixReport" Text="The report is printed on a dot-matrix printer"/>
<StrRes Name="propDoubleBuffered" Text="Draws the preview through a buffer"/>
<StrRes Name="propDoublePass" Text="Prepares the report in two passes, so the total page count is known"/>
<StrRes Name="propDrillDown" Text="Lets the group be expanded and collapsed in the preview"/>
<StrRes Name="propDrillName" Text="The name of the drill-down group"/>
<StrRes Name="propDropShadow" Text="Draws a shadow under the frame"/>
<StrRes Name="propDuplex" Text="The printer&#x27;s duplex mode"/>
<StrRes Name="propEnabled" Text="Enables the object"/>
<StrRes Name="propEndlessHeight" Text="Lets the page grow in height to fit its data"/>
<StrRes Name="propEndlessWidth" Text="Lets the page grow in width to fit its data"/>
<StrRes Name="propEngineOptions" Text="Options of the report engine"/>
<StrRes Name="propExpandDrillDown" Text="Shows the drill-down groups expanded"/>
<StrRes Name="propExportNotPrintable" Text="Exports the object even when it is not printable"/>
<StrRes Name="propExpressionDelimiters" Text="The characters that enclose expressions in the text"/>
<StrRes Name="propFieldAliases" Text="The user names of the dataset&#x27;s fields"/>
<StrRes Name="propFields" Text="The fields of the dataset"/>
<StrRes Name="propFileLink" Text="The file or expression the picture is loaded from"/>
<StrRes Name="propFileName" Text="The name of the file"/>
<StrRes Name="propFinalPass" Text="Prints the object in the final pass only"/>
<StrRes Name="propFirstParaBreak" Text="The text starts a paragraph"/>
<StrRes Name="propFlowTo" Text="The object that takes the text that does not fit"/>
<StrRes Name="propFont" Text="The font of the object&#x27;s text"/>
<StrRes Name="propFontStyle" Text="The dot-matrix font style"/>
<StrRes Name="propFooterAfterEach" Text="Prints the footer after each data row"/>
<StrRes Name="propFormatStr" Text="The format text of the value"/>
<StrRes Name="propFrame" Text="The frame of the object"/>
<StrRes Name="propGapX" Text="The left indent of the text"/>
<StrRes Name="propGapY" Text="The top indent of the text"/>
<StrRes Name="propGroupIndex" Text="The group the object belongs to"/>
<StrRes Name="propHAlign" Text="The horizontal alignment of the text"/>
<StrRes Name="propHGuides" Text="The horizontal guides of the page"/>
<StrRes Name="propHeight" Text="The height of the object"/>
<StrRes Name="propHeight.TFont" Text="The height of the font in pixels"/>
<StrRes Name="propHideIfSingleDataRecord" Text="Hides the footer when the group has one data row"/>
<StrRes Name="propHideZeros" Text="Shows nothing for zero values"/>
<StrRes Name="propHighlight" Text="The conditional highlight of the object"/>
<StrRes Name="propHightQuality" Text="Draws the picture in high quality"/>
<StrRes Name="propHint" Text="The hint shown over the object"/>
<StrRes Name="propIgnoreDevByZero" Text="Gives zero in place of a division by zero error"/>
<StrRes Name="propImageIndex" Text="The index of the picture in the picture list"/>
<StrRes Name="propIniFile" Text="The file that keeps the report&#x27;s settings"/>
<StrRes Name="propInitString" Text="The initialisation string of the printer"/>
<StrRes Name="propKeepAspectRatio" Text="Keeps the picture&#x27;s proportions when it is stretched"/>
<StrRes Name="propKeepChild" Text="Prints the band and its child band on one page"/>
<StrRes Name="propKeepFooter" Text="Prints the footer together with the last data row"/>
<StrRes Name="propKeepHeader" Text="Prints the header together with the first data row"/>
<StrRes Name="propKeepTogether" Text="Prints the band and its details on one page"/>
<StrRes Name="propKind" Text="The kind of the format"/>
<StrRes Name="propLargeDesignHeight" Text="Makes the page taller in the designer"/>
<StrRes Name="propLastChange" Text="The date the report was last changed"/>
<StrRes Name="propLastParaBreak" Text="The text ends a paragraph"/>
<StrRes Name="propLeft" Text="The left position of the object"/>
<StrRes Name="propLeftLine" Text="The left line of the frame"/>
<StrRes Name="propLeftMargin" Text="The left margin of the page"/>
<StrRes Name="propLineSpacing" Text="The space added between lines of text"/>
<StrRes Name="propMDIChild" Text="Shows the preview as a child window"/>
<StrRes Name="propMaxMemSize" Text="The memory the prepared pages may take"/>
<StrRes Name="propMaximized" Text="Shows the preview window maximized"/>
<StrRes Name="propMirrorMargins" Text="Swaps the left and right margins of even pages"/>
<StrRes Name="propMode" Text="The drawing mode of the pen"/>
<StrRes Name="propModal" Text="Shows the preview as a modal window"/>
<StrRes Name="propName" Text="The name of the object"/>
<StrRes Name="propName.TFont" Text="The name of the font"/>
<StrRes Name="propName.TfrxReportOptions" Text="The name of the report"/>
<StrRes Name="propNewSilentMode" Text="What to do with errors while the report runs"/>
<StrRes Name="propOldStyleProgress" Text="Shows the progress in a separate window"/>
<StrRes Name="propOpenDataSource" Text="Opens the data source when the report starts"/>
<StrRes Name="propOrientation" Text="The orientation of the paper"/>
<StrRes Name="propOutlineExpand" Text="Shows the outline expanded"/>
<StrRes Name="propOutlineText" Text="The text of the object&#x27;s outline entry"/>
<StrRes Name="propOutlineVisible" Text="Shows the outline in the preview"/>
<StrRes Name="propOutlineWidth" Text="The width of the outline in the preview"/>
<StrRes Name="propOverwritePrompt" Text="Asks before a file is overwritten"/>
<StrRes Name="propPage" Text="The page printed by the subreport"/>
<StrRes Name="propPageCount" Text="The number of pages"/>
<StrRes Name="propPageHeight" Text="The height of the page"/>
<StrRes Name="propPageNumbers" Text="The pages to print"/>
<StrRes Name="propPageWidth" Text="The width of the page"/>
<StrRes Name="propPagesInCache" Text="The number of pages kept in memory"/>
<StrRes Name="propPaperHeight" Text="The height of the paper"/>
<StrRes Name="propPaperSize" Text="The size of the paper"/>
<StrRes Name="propPaperWidth" Text="The width of the paper"/>
<StrRes Name="propParagraphGap" Text="The indent of each paragraph&#x27;s first line"/>
<StrRes Name="propParentFont" Text="Takes the font of the parent"/>
<StrRes Name="propParentReport" Text="The report this report is part of"/>
<StrRes Name="propPassword" Text="The password asked for when the report is opened"/>
<StrRes Name="propPicture" Text="The picture of the object"/>
<StrRes Name="propPictureCacheInFile" Text="Keeps the pictures of the prepared pages in a file"/>
<StrRes Name="propPitch" Text="The pitch of the font"/>
<StrRes Name="propPosition" Text="The position of the window on the screen"/>
<StrRes Name="propPreviewOptions" Text="Options of the preview window"/>
<StrRes Name="propPrintChildIfInvisible" Text="Prints the child band when this band is hidden"/>
<StrRes Name="propPrintIfDetailEmpty" Text="Prints the band when its detail has no rows"/>
<StrRes Name="propPrintIfEmpty" Text="Prints the report when its datasets are empty"/>
<StrRes Name="propPrintMode" Text="How the pages are placed on the paper"/>
<StrRes Name="propPrintOnFirstPage" Text="Prints the band on the first page"/>
<StrRes Name="propPrintOnLastPage" Text="Prints the band on the last page"/>
<StrRes Name="propPrintOnParent" Text="Prints the subreport on its parent&#x27;s band"/>
<StrRes Name="propPrintOnPreviousPage" Text="Prints the page on the previous page&#x27;s free space"/>
<StrRes Name="propPrintOnSheet" Text="The paper the pages are printed on"/>
<StrRes Name="propPrintOnTop" Text="Prints the object over the other objects"/>
<StrRes Name="propPrintOptions" Text="Options of printing"/>
<StrRes Name="propPrintPages" Text="Which pages to print: all, odd or even"/>
<StrRes Name="propPrintable" Text="Prints the object"/>
<StrRes Name="propPrinter" Text="The printer the report is printed on"/>
<StrRes Name="propProp" Text="A custom property"/>
<StrRes Name="propRTLReading" Text="Reads the text from right to left"/>
<StrRes Name="propRangeBegin" Text="Where the data range starts"/>
<StrRes Name="propRangeEnd" Text="Where the data range ends"/>
<StrRes Name="propRangeEndCount" Text="The number of rows when the range ends with a count"/>
<StrRes Name="propReportOptions" Text="Options of the report"/>
<StrRes Name="propReprintOnNewPage" Text="Prints the band again on each new page"/>
<StrRes Name="propResetPageNumbers" Text="Starts the page numbers again for each group"/>
<StrRes Name="propRestrictions" Text="What the user may not do with the object"/>
<StrRes Name="propReverse" Text="Prints the pages in reverse order"/>
<StrRes Name="propRightLine" Text="The right line of the frame"/>
<StrRes Name="propRightMargin" Text="The right margin of the page"/>
<StrRes Name="propRotation" Text="The angle of the text"/>
<StrRes Name="propRowCount" Text="The number of rows"/>
<StrRes Name="propScriptLanguage" Text="The language of the report&#x27;s script"/>
<StrRes Name="propScriptText" Text="The text of the report&#x27;s script"/>
<StrRes Name="propSecondScriptCall" Text="Runs the object&#x27;s script again in the second pass"/>
<StrRes Name="propShadowColor" Text="The colour of the shadow"/>
<StrRes Name="propShadowWidth" Text="The width of the shadow"/>
<StrRes Name="propShape" Text="The kind of shape"/>
<StrRes Name="propShiftMode" Text="How the object moves when objects above it grow"/>
<StrRes Name="propShowCaptions" Text="Shows captions on the preview&#x27;s buttons"/>
<StrRes Name="propShowChildIfDrillDown" Text="Shows the child band when the group is collapsed"/>
<StrRes Name="propShowDialog" Text="Shows the print dialog"/>
<StrRes Name="propShowFooterIfDrillDown" Text="Shows the footer when the group is collapsed"/>
<StrRes Name="propShowHint" Text="Shows the object&#x27;s hint"/>
<StrRes Name="propShowProgress" Text="Shows the progress while the report is prepared"/>
<StrRes Name="propSilentMode" Text="Runs the report without error messages"/>
<StrRes Name="propSize" Text="The size of the font"/>
<StrRes Name="propStartDate" Text="The date the report started"/>
<StrRes Name="propStartNewPage" Text="Starts a new page before the band"/>
<StrRes Name="propStartTime" Text="The time the report started"/>
<StrRes Name="propStoreInDFM" Text="Stores the report with the form"/>
<StrRes Name="propStretchMode" Text="How the object grows to fit its contents"/>
<StrRes Name="propStretched" Text="Stretches the contents to the object&#x27;s size"/>
<StrRes Name="propStyle" Text="The style of the object"/>
<StrRes Name="propStyle.TFont" Text="The style of the font: bold, italic, underlined, struck out"/>
<StrRes Name="propStyle.TfrxFrame" Text="The style of the frame&#x27;s lines"/>
<StrRes Name="propStyle.TfrxFrameLine" Text="The style of the frame line"/>
<StrRes Name="propStyle.TBrush" Text="The fill pattern of the brush"/>
<StrRes Name="propStyle.TPen" Text="The style of the pen&#x27;s line"/>
<StrRes Name="propSuppressRepeated" Text="Shows a repeated value only once"/>
<StrRes Name="propSwapPageSize" Text="Swaps the page&#x27;s width and height when printing"/>
<StrRes Name="propTag" Text="A number for the user&#x27;s own use"/>
<StrRes Name="propTagStr" Text="A text for the user&#x27;s own use"/>
<StrRes Name="propTempDir" Text="The folder for temporary files"/>
<StrRes Name="propThousandSeparator" Text="The thousands separator of the formatted value"/>
<StrRes Name="propThumbnailVisible" Text="Shows the page thumbnails in the preview"/>
<StrRes Name="propTitleBeforeHeader" Text="Prints the report title before the page header"/>
<StrRes Name="propTop" Text="The top position of the object"/>
<StrRes Name="propTopLine" Text="The top line of the frame"/>
<StrRes Name="propTopMargin" Text="The top margin of the page"/>
<StrRes Name="propTotalPages" Text="The total number of pages"/>
<StrRes Name="propTransparent" Text="Makes the object&#x27;s background see-through"/>
<StrRes Name="propTransparentColor" Text="The colour that is drawn see-through"/>
<StrRes Name="propTruncOutboundText" Text="Cuts the text that does not fit"/>
<StrRes Name="propTyp" Text="Which sides of the frame are drawn"/>
<StrRes Name="propURL" Text="The link opened when the object is clicked in the preview"/>
<StrRes Name="propUnderlines" Text="Underlines each line of text"/>
<StrRes Name="propUseDefaultCharset" Text="Uses the default character set for the text"/>
<StrRes Name="propUseFileCache" Text="Keeps the prepared pages in a file"/>
<StrRes Name="propUseReportHints" Text="Shows the report&#x27;s hints"/>
<StrRes Name="propUserName" Text="The name of the dataset in the report"/>
<StrRes Name="propVAlign" Text="The vertical alignment of the text"/>
<StrRes Name="propVGuides" Text="The vertical guides of the page"/>
<StrRes Name="propValue" Text="The value of the variable"/>
<StrRes Name="propVersion" Text="The version of the report library"/>
<StrRes Name="propVersionBuild" Text="The build number of the report"/>
<StrRes Name="propVersionMajor" Text="The major version of the report"/>
<StrRes Name="propVersionMinor" Text="The minor version of the report"/>
<StrRes Name="propVersionRelease" Text="The release number of the report"/>
<StrRes Name="propVertical" Text="Prints the band across the page as a vertical band"/>
<StrRes Name="propVisible" Text="Shows the object"/>
<StrRes Name="propWidth" Text="The width of the object"/>
<StrRes Name="propWidth.TfrxFrame" Text="The width of the frame&#x27;s lines"/>
<StrRes Name="propWidth.TfrxFrameLine" Text="The width of the frame line"/>
<StrRes Name="propWidth.TPen" Text="The width of the pen&#x27;s line"/>
<StrRes Name="propWindowState" Text="The state of the window"/>
<StrRes Name="propWordBreak" Text="Breaks long words across lines"/>
<StrRes Name="propWordWrap" Text="Wraps the text at the object&#x27;s width"/>
<StrRes Name="propWysiwyg" Text="Lays out the text as it is printed"/>
<StrRes Name="propZoom" Text="The zoom of the preview"/>
<StrRes Name="propZoomMode" Text="How the preview fits the page"/>
</Resources>)xml";

} // namespace report
