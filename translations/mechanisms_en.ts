<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>Caption_form</name>
    <message>
        <location filename="../src/app/caption_form.cpp" line="+22"/>
        <source>Form1</source>
        <extracomment>The window&apos;s title, left as the form&apos;s name in Chinese; in English the program&apos;s name.</extracomment>
        <translation>Mechanisms</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>本系統！</source>
        <translation>aboard!</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>歡迎使用</source>
        <translation>Welcome</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>電腦動畫模擬</source>
        <translation>in Motion</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>機構教學軟體-</source>
        <translation>Mechanisms -</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>請按此紐進入主畫面</source>
        <translation>Click here to go to the main screen</translation>
    </message>
</context>
<context>
    <name>MainForm</name>
    <message>
        <location filename="../src/app/main_form.cpp" line="+15"/>
        <source>Form2</source>
        <extracomment>The window&apos;s title, left as the form&apos;s name in Chinese; in English the program&apos;s name.</extracomment>
        <translation>Mechanisms</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>成員</source>
        <translation>Members</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>老師</source>
        <translation>Teacher</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>學生</source>
        <translation>Students</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>四連桿組</source>
        <translation>Four-Bar Linkages</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>曲柄滑塊機構</source>
        <translation>Crank-Slider</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>曲柄搖桿機構</source>
        <translation>Crank-Rocker</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>牽桿機構</source>
        <translation>Drag-Link</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>急回機構</source>
        <translation>Quick-Return</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>曲柄式牛頭刨床</source>
        <translation>Crank Shaper</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>惠氏機構</source>
        <translation>Whitworth Quick-Return</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>平行機構</source>
        <translation>Pantograph</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>肘節機構</source>
        <translation>Toggle Press</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>說明</source>
        <translation>Help</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>結束</source>
        <translation>Exit</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>結束程式執行</source>
        <translation>Exit Program</translation>
    </message>
</context>
<context>
    <name>ScreenButtons</name>
    <message>
        <location filename="../src/framework/screen_buttons.cpp" line="+15"/>
        <source>等速旋轉</source>
        <translation>Rotate</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>暫停</source>
        <translation>Pause</translation>
    </message>
</context>
<context>
    <name>crank_roller_form</name>
    <message>
        <location filename="../src/screens/crank_roller_form.cpp" line="+15"/>
        <source>曲柄搖桿機構</source>
        <translation>Crank-Rocker</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>相位</source>
        <translation>Phase</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>結束</source>
        <translation>Back</translation>
    </message>
</context>
<context>
    <name>crank_shaper_form</name>
    <message>
        <location filename="../src/screens/crank_shaper_form.cpp" line="+22"/>
        <source>曲柄式牛頭刨床</source>
        <translation>Crank Shaper</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>相位</source>
        <translation>Phase</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>結束</source>
        <translation>Back</translation>
    </message>
</context>
<context>
    <name>crank_slider_form</name>
    <message>
        <location filename="../src/screens/crank_slider_form.cpp" line="+24"/>
        <source>曲柄滑塊機構</source>
        <translation>Crank-Slider</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>相位</source>
        <translation>Phase</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>結束</source>
        <translation>Back</translation>
    </message>
</context>
<context>
    <name>drag_link_form</name>
    <message>
        <location filename="../src/screens/drag_link_form.cpp" line="+15"/>
        <source>牽桿機構</source>
        <translation>Drag-Link</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>相位</source>
        <translation>Mark</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>結束</source>
        <translation>Back</translation>
    </message>
</context>
<context>
    <name>pantograph_form</name>
    <message>
        <location filename="../src/screens/pantograph_form.cpp" line="+22"/>
        <source>pantograph</source>
        <translation>Pantograph</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>結束</source>
        <translation>Back</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>清除</source>
        <translation>Clear</translation>
    </message>
</context>
<context>
    <name>toggle_form</name>
    <message>
        <location filename="../src/screens/toggle_form.cpp" line="+32"/>
        <source>toggle</source>
        <translation>Toggle Press</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>結束</source>
        <translation>Back</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>倍</source>
        <translation>×</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>施力放大倍數：</source>
        <translation>Force ratio:</translation>
    </message>
</context>
<context>
    <name>whitworth_form</name>
    <message>
        <location filename="../src/screens/whitworth_form.cpp" line="+23"/>
        <source>Form1</source>
        <extracomment>The window&apos;s title, left as the form&apos;s name in Chinese; in English it names the screen.</extracomment>
        <translation>Whitworth Quick-Return</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>相位</source>
        <translation>Mark</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>結束</source>
        <translation>Back</translation>
    </message>
</context>
</TS>
