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
        <translation>Mechanisms</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>請按此紐進入主畫面</source>
        <translation>Click here to go to the main screen</translation>
    </message>
</context>
<context>
    <name>Design</name>
    <message>
        <location filename="../src/analysis/lengths.cpp" line="+36"/>
        <location line="+8"/>
        <location line="+6"/>
        <location line="+9"/>
        <source>曲柄</source>
        <translation>Crank</translation>
    </message>
    <message>
        <location line="-22"/>
        <location line="+16"/>
        <location line="+10"/>
        <source>連桿</source>
        <translation>Rod</translation>
    </message>
    <message>
        <location line="-24"/>
        <source>偏距</source>
        <translation>Offset</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>固定桿</source>
        <translation>Ground</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>連接桿</source>
        <translation>Coupler</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>從動桿</source>
        <translation>Follower</translation>
    </message>
    <message>
        <location line="+5"/>
        <location line="+9"/>
        <source>中心距</source>
        <translation>Centres</translation>
    </message>
    <message>
        <location line="-8"/>
        <source>擺桿</source>
        <translation>Lever</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>滑枕高度</source>
        <translation>Ram height</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>擺桿短臂</source>
        <translation>Lever short arm</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>擺桿長臂</source>
        <translation>Lever long arm</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>短桿 OA</source>
        <translation>Arm OA</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>長桿 AP</source>
        <translation>Long bar AP</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>筆桿 OB</source>
        <translation>Pen arm OB</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>槓桿</source>
        <translation>Lever</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>吊桿</source>
        <translation>Rod</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>手柄</source>
        <translation>Handle</translation>
    </message>
</context>
<context>
    <name>DesignFile</name>
    <message>
        <location filename="../src/analysis/design_file.cpp" line="+194"/>
        <source>無法讀取檔案：%1</source>
        <translation>cannot read the file: %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>不是正確的 JSON（第 %1 位元組：%2）</source>
        <translation>not valid JSON (at byte %1: %2)</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>不是機構設計檔（沒有 &quot;format&quot;: &quot;mechanisms-design&quot; 與版本）</source>
        <translation>not a design file (no &quot;format&quot;: &quot;mechanisms-design&quot; with a version)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>設計檔是第 %1 版，比本程式能讀的第 %2 版新</source>
        <translation>the design file is of version %1, later than the version %2 this program reads</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>這是另一個機構（%1）的設計</source>
        <translation>a design for another mechanism (%1)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>沒有名為「%1」的長度（可用的名稱：%2）</source>
        <translation>no length named “%1” (the names are: %2)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>「%1」的值不是有限的數</source>
        <translation>the value of “%1” is not a finite number</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>「%1」的長度必須大於零</source>
        <translation>“%1” must be longer than zero</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>「%1」超出範圍（%2 至 %3 mm）</source>
        <translation>“%1” is out of range (%2 to %3 mm)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>組合方式「%1」不明（open 或 crossed）</source>
        <translation>unknown branch “%1” (open or crossed)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>此機構只有一種組合方式，沒有 &quot;branch&quot; 可選</source>
        <translation>this mechanism assembles only one way: it has no &quot;branch&quot; to choose</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>這組長度在任何輸入角度都組合不起來</source>
        <translation>these lengths assemble at no input angle</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>曲柄轉動時滑塊會滑出擺桿之外：擺桿須長於中心距加曲柄</source>
        <translation>The block runs off the end of its lever as the crank turns: the lever must be longer than the distance between the centres and the crank together</translation>
    </message>
</context>
<context>
    <name>Figures</name>
    <message>
        <location filename="../src/registry/registry.cpp" line="+53"/>
        <source>曲柄滑塊機構</source>
        <translation>Crank-Slider</translation>
    </message>
    <message>
        <location line="+14"/>
        <location filename="../src/window/figures.cpp" line="+216"/>
        <source>曲柄搖桿機構</source>
        <translation>Crank-Rocker</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>牽桿機構</source>
        <translation>Drag-Link</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>曲柄式牛頭刨床</source>
        <translation>Crank Shaper</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>惠氏機構</source>
        <translation>Whitworth Quick-Return</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>平行機構</source>
        <translation>Pantograph</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>肘節機構</source>
        <translation>Toggle Press</translation>
    </message>
    <message>
        <location line="+50"/>
        <source>最短桿為從動桿：從動桿能整圈旋轉，曲柄卻只能在兩個極限位置之間來回擺動。</source>
        <translation>The shortest link is the follower: the follower turns right round, while the crank only rocks between its two limit positions.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>搖桿曲柄機構</source>
        <translation>Rocker-Crank</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>最短桿為連桿：曲柄與從動桿都只能來回擺動，連桿卻能整圈轉動。</source>
        <translation>The shortest link is the coupler: the crank and the follower only rock to and fro, while the coupler turns right round.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>最短桿與最長桿之和大於其餘兩桿之和：沒有一桿能整圈轉動，曲柄只能來回擺動。</source>
        <translation>The shortest and longest links together are longer than the other two: no link turns right round, and the crank only rocks to and fro.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>三搖桿機構</source>
        <translation>Triple-Rocker</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>最短桿與最長桿之和等於其餘兩桿之和：四桿會在變換點排成一直線，機構可能在那裡換到另一種組裝。</source>
        <translation>The shortest and longest links together are as long as the other two: at the change point all four lie in one line, where the linkage may pass into its other assembly.</translation>
    </message>
    <message>
        <location line="+33"/>
        <source>曲柄太長，不能整圈轉動：曲柄只在兩個極限位置之間來回擺動，連桿帶著滑塊在導路上往復；到了極限位置曲柄便折返。</source>
        <translation>The crank is too long to turn right round: it only rocks between its two limit positions, the rod carrying the slider to and fro along the guide, and turns back at each limit.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>搖桿滑塊機構</source>
        <translation>Rocker-Slider</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>曲柄長於兩個中心的距離：擺桿隨曲柄整圈轉動（轉動導桿），再由連桿推動滑枕：工作行程慢、回程快。</source>
        <translation>The crank is longer than the distance between the centres: the lever turns right round with it (a rotating slotted lever) and drives the ram through the link, the working stroke slow and the return quick.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>轉動導桿機構</source>
        <translation>Rotating Slotted-Lever Mechanism</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>曲柄短於兩個中心的距離：擺桿不再整圈轉動，只在兩個極限位置之間來回擺動（擺動導桿），並推動滑枕：切削行程慢、回程快。</source>
        <translation>The crank is shorter than the distance between the centres: the lever no longer turns right round but rocks between two limit positions (an oscillating slotted lever) and drives the ram, the cutting stroke slow and the return quick.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>擺動導桿機構</source>
        <translation>Oscillating Slotted-Lever Mechanism</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>曲柄帶動擺桿，擺桿推動滑枕；這個設計的滑枕在一轉中折返不只兩次，去程與回程不只各一段，所以沒有急回。</source>
        <translation>The crank drives the lever and the lever the ram; in this design the ram turns back more than twice a turn, so its strokes are not one out and one back, and there is no quick return.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>這個設計的曲柄不能整圈轉動：連桿搆不到滑枕的導路，曲柄只在兩個極限位置之間來回擺動，去程與回程的曲柄角相同，沒有急回。</source>
        <translation>In this design the crank cannot turn right round: the link cannot reach the ram&apos;s guide, so the crank only rocks between two limit positions, the strokes take the same crank angle and there is no quick return.</translation>
    </message>
    <message>
        <location filename="../src/window/figures.cpp" line="-96"/>
        <source>極限位置</source>
        <translation>limit position</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>最小傳力角</source>
        <translation>least transmission angle</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>最大傳力角</source>
        <translation>greatest transmission angle</translation>
    </message>
    <message>
        <location line="+5"/>
        <location filename="../src/window/analysis_window.cpp" line="+100"/>
        <location line="+300"/>
        <source>說明與分析</source>
        <translation>Analysis</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>打開一個機構畫面，這裡就顯示它在一個循環中的位移、速度、加速度曲線與重要數據；在機構畫面上按 F1 可開關本視窗。</source>
        <translation>Open a mechanism screen and this window shows its position, velocity and acceleration over one cycle, with the figures that matter; F1 on a mechanism screen opens and closes it.</translation>
    </message>
    <message>
        <location filename="../src/registry/registry.cpp" line="-216"/>
        <source>&lt;b&gt;曲柄滑塊機構&lt;/b&gt;：曲柄的連續旋轉化為滑塊的往復直線運動，如引擎與壓縮機。</source>
        <translation>&lt;b&gt;Crank-slider&lt;/b&gt;: turns the crank&apos;s steady rotation into the slider&apos;s to-and-fro straight motion, as in engines and compressors.</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>&lt;b&gt;曲柄搖桿機構&lt;/b&gt;：曲柄整圈旋轉，搖桿來回擺動；看葛拉索夫定理、擺角與傳力角。</source>
        <translation>&lt;b&gt;Crank-rocker&lt;/b&gt;: the crank turns round, the rocker swings to and fro; see Grashof&apos;s rule, the swing and the transmission angle.</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>&lt;b&gt;牽桿機構&lt;/b&gt;：兩個曲柄都整圈旋轉，從動曲柄時快時慢。</source>
        <translation>&lt;b&gt;Drag-link&lt;/b&gt;: both cranks turn right round, the driven one now faster, now slower.</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>&lt;b&gt;曲柄式牛頭刨床&lt;/b&gt;：慢速切削、快速回程的急回機構；看行程與時間比。</source>
        <translation>&lt;b&gt;Crank shaper&lt;/b&gt;: a quick-return mechanism that cuts slowly and comes back fast; see the stroke and the time ratio.</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>&lt;b&gt;惠氏機構&lt;/b&gt;：另一種急回機構，擺桿整圈轉動。</source>
        <translation>&lt;b&gt;Whitworth quick-return&lt;/b&gt;: another quick-return mechanism, whose slotted link turns right round.</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>&lt;b&gt;平行機構&lt;/b&gt;：平行四邊形連桿，筆尖畫出描點路徑按比例縮小的相似形。</source>
        <translation>&lt;b&gt;Pantograph&lt;/b&gt;: a parallelogram linkage whose pen draws a reduced copy of the path the tracer follows.</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>&lt;b&gt;肘節機構&lt;/b&gt;：肘節接近伸直時，小的輸入力得到很大的輸出力，用於衝床與夾具。</source>
        <translation>&lt;b&gt;Toggle press&lt;/b&gt;: as the toggle nears straight, a small force in gives a large force out, as in presses and clamps.</translation>
    </message>
    <message>
        <location line="-84"/>
        <source>曲柄以等角速度旋轉，連桿推動滑塊在導路上往復直線運動。</source>
        <translation>The crank turns at a constant angular speed and the connecting rod drives the slider to and fro along its guide.</translation>
    </message>
    <message>
        <location line="+45"/>
        <source>曲柄帶動擺桿，擺桿推動滑枕：切削行程慢、回程快，節省空回的時間。</source>
        <translation>The crank swings the slotted lever, which drives the ram: the cutting stroke is slow and the return quick, saving idle time.</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>曲柄銷在擺桿的槽中滑動，擺桿整圈轉動並推動滑枕：工作行程慢、回程快。</source>
        <translation>The crank pin slides in the slotted link, which turns right round and drives the ram: the working stroke is slow and the return quick.</translation>
    </message>
    <message>
        <location line="-44"/>
        <source>曲柄整圈旋轉，搖桿在兩個極限位置之間來回擺動。</source>
        <translation>The crank turns right round and the rocker swings to and fro between its two limit positions.</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>最短桿為固定桿：兩個連架桿都能整圈旋轉，從動曲柄的角速度卻不均勻。</source>
        <translation>The shortest link is the ground: both side links turn right round, but the driven crank&apos;s angular speed is uneven.</translation>
    </message>
    <message>
        <location filename="../src/window/figures.cpp" line="+25"/>
        <source>行程</source>
        <translation>Stroke</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>s = x&lt;sub&gt;max&lt;/sub&gt; − x&lt;sub&gt;min&lt;/sub&gt; = %1 − %2 = &lt;b&gt;%3&lt;/b&gt;</source>
        <translation>s = x&lt;sub&gt;max&lt;/sub&gt; − x&lt;sub&gt;min&lt;/sub&gt; = %1 − %2 = &lt;b&gt;%3&lt;/b&gt;</translation>
    </message>
    <message>
        <location line="+4"/>
        <location line="+8"/>
        <source>時間比（急回比）</source>
        <translation>Time ratio (quick-return ratio)</translation>
    </message>
    <message>
        <location line="-7"/>
        <source>Q = 慢行程曲柄角 ÷ 快行程曲柄角 = %1 ÷ %2 = &lt;b&gt;%3&lt;/b&gt;</source>
        <translation>Q = slow-stroke crank angle ÷ quick-stroke crank angle = %1 ÷ %2 = &lt;b&gt;%3&lt;/b&gt;</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>慢行程佔一轉的 %1 %。曲線上兩種顏色分別是慢行程與快行程，虛線為滑塊的極限位置（死點）。</source>
        <translation>The slow stroke takes %1 % of a turn. The curves show the two strokes in two colours; the dashed lines are the limit positions (dead centres).</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>曲柄不能整圈轉動，只在 θ 由 &lt;b&gt;%1&lt;/b&gt; 增加到 &lt;b&gt;%2&lt;/b&gt; 的範圍內擺動（經過 θ = %4），擺角 &lt;b&gt;%3&lt;/b&gt;；到了極限位置便折返，去程與回程的曲柄角相同，沒有急回。</source>
        <translation>The crank cannot turn right round: it rocks over the range where θ grows from &lt;b&gt;%1&lt;/b&gt; to &lt;b&gt;%2&lt;/b&gt; (through θ = %4), a swing of &lt;b&gt;%3&lt;/b&gt;, and turns back at each limit, so the strokes take the same crank angle and there is no quick return.</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>四桿長度</source>
        <translation>The four links</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>固定桿 d = %1，曲柄 a = %2，連桿 b = %3，%4 c = %5</source>
        <translation>ground d = %1, crank a = %2, coupler b = %3, %4 c = %5</translation>
    </message>
    <message>
        <location line="-4"/>
        <source>從動曲柄</source>
        <translation>driven crank</translation>
    </message>
    <message>
        <location line="-89"/>
        <source>%1（由%2改）</source>
        <translation>%1 (changed from the %2)</translation>
    </message>
    <message>
        <location line="+72"/>
        <source>曲柄的極限位置</source>
        <translation>The crank&apos;s limit positions</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>搖桿</source>
        <translation>rocker</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>雙曲柄機構</source>
        <translation>double-crank</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>搖桿曲柄機構（從動桿整圈轉動，曲柄只能擺動）</source>
        <translation>rocker-crank (the follower turns right round, the crank only rocks)</translation>
    </message>
    <message>
        <location filename="../src/registry/registry.cpp" line="+110"/>
        <location filename="../src/window/figures.cpp" line="+2"/>
        <source>雙搖桿機構</source>
        <translation>double-rocker</translation>
    </message>
    <message>
        <location line="+10"/>
        <location line="+14"/>
        <location filename="../src/window/figures.cpp" line="+2"/>
        <source>變點機構</source>
        <translation>change-point</translation>
    </message>
    <message>
        <location filename="../src/window/figures.cpp" line="+2"/>
        <source>三搖桿機構（無整圈轉動的桿）</source>
        <translation>triple-rocker (no link turns right round)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>葛拉索夫定理</source>
        <translation>Grashof&apos;s rule</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>最短桿 s、最長桿 l、其餘兩桿 p、q：s + l ≤ p + q 時最短桿能整圈轉動。</source>
        <translation>Shortest link s, longest l, the other two p and q: when s + l ≤ p + q the shortest link can turn right round.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>s + l = %1 %2 %3 = p + q → &lt;b&gt;%4&lt;/b&gt;</source>
        <translation>s + l = %1 %2 %3 = p + q → &lt;b&gt;%4&lt;/b&gt;</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>搖桿擺角與時間比</source>
        <translation>Swing and time ratio</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+7"/>
        <source>擺角 ψ = φ&lt;sub&gt;max&lt;/sub&gt; − φ&lt;sub&gt;min&lt;/sub&gt; = &lt;b&gt;%1&lt;/b&gt;</source>
        <translation>swing ψ = φ&lt;sub&gt;max&lt;/sub&gt; − φ&lt;sub&gt;min&lt;/sub&gt; = &lt;b&gt;%1&lt;/b&gt;</translation>
    </message>
    <message>
        <location line="-5"/>
        <source>Q = %1 ÷ %2 = &lt;b&gt;%3&lt;/b&gt;</source>
        <translation>Q = %1 ÷ %2 = &lt;b&gt;%3&lt;/b&gt;</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>從動桿擺角</source>
        <translation>Swing of the follower</translation>
    </message>
    <message>
        <location line="+4"/>
        <location filename="../src/window/curves_view.cpp" line="+325"/>
        <source>傳力角 μ</source>
        <translation>Transmission angle μ</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>連桿與%1在接頭處所夾的角：cos μ = (b² + c² − d² − a² + 2ad cos θ) ÷ 2bc。μ 愈接近 90° 傳力愈好；141° 與 39° 一樣差，所以看 μ 與 180° − μ 中較小的一個，一般宜大於 40°。</source>
        <translation>The angle between the coupler and the %1 at their joint: cos μ = (b² + c² − d² − a² + 2ad cos θ) ÷ 2bc. The nearer μ is to 90°, the better the force is passed on; 141° is as poor as 39°, so the smaller of μ and 180° − μ is what counts: keep it above about 40°.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>μ&lt;sub&gt;min&lt;/sub&gt; = &lt;b&gt;%1&lt;/b&gt;（θ = %2），μ&lt;sub&gt;max&lt;/sub&gt; = &lt;b&gt;%3&lt;/b&gt;（θ = %4）</source>
        <translation>μ&lt;sub&gt;min&lt;/sub&gt; = &lt;b&gt;%1&lt;/b&gt; (θ = %2), μ&lt;sub&gt;max&lt;/sub&gt; = &lt;b&gt;%3&lt;/b&gt; (θ = %4)</translation>
    </message>
    <message>
        <location filename="../src/registry/registry.cpp" line="-77"/>
        <source>槓桿往水平壓下時肘節逐漸伸直，滑塊推動工件；愈接近伸直，力量放大愈多。</source>
        <translation>As the lever is drawn down towards level the toggle straightens and the slider presses the workpiece; the straighter the toggle, the more the force is multiplied.</translation>
    </message>
    <message>
        <location filename="../src/window/figures.cpp" line="+12"/>
        <source>力量放大倍數</source>
        <translation>Force ratio</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>F&lt;sub&gt;出&lt;/sub&gt; ÷ F&lt;sub&gt;入&lt;/sub&gt; = 1 ÷ tan θ，θ 為槓桿在水平之上的角度；θ → 0 時趨於無限大（曲線上的漸近線）。</source>
        <translation>F&lt;sub&gt;out&lt;/sub&gt; ÷ F&lt;sub&gt;in&lt;/sub&gt; = 1 ÷ tan θ, θ being the lever&apos;s angle above level; it grows without bound as θ → 0 (the asymptote on the curve).</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>F&lt;sub&gt;出&lt;/sub&gt; ÷ F&lt;sub&gt;入&lt;/sub&gt; = 1 ÷ tan(−θ)，θ 為槓桿在水平之上的角度；θ → 0 時趨於無限大（曲線上的漸近線）。</source>
        <translation>F&lt;sub&gt;out&lt;/sub&gt; ÷ F&lt;sub&gt;in&lt;/sub&gt; = 1 ÷ tan(−θ), θ being the lever&apos;s angle above level; it grows without bound as θ → 0 (the asymptote on the curve).</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>在槓桿可動的範圍內由 &lt;b&gt;%1&lt;/b&gt; 到 &lt;b&gt;%2&lt;/b&gt;。</source>
        <translation>Over the lever&apos;s range it goes from &lt;b&gt;%1&lt;/b&gt; to &lt;b&gt;%2&lt;/b&gt;.</translation>
    </message>
    <message>
        <location filename="../src/registry/registry.cpp" line="-16"/>
        <source>OACB 為平行四邊形：描點 P、筆尖 Q 與固定點 O 永遠在一直線上，所以筆尖畫出描點路徑的相似形。</source>
        <translation>OACB is a parallelogram: the tracer P, the pen Q and the fixed point O always lie on one line, so the pen draws a similar copy of the tracer&apos;s path.</translation>
    </message>
    <message>
        <location filename="../src/window/figures.cpp" line="+6"/>
        <source>縮放比與中心</source>
        <translation>Scale and centre</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>k = OB ÷ AP = OQ ÷ OP = &lt;b&gt;%1&lt;/b&gt;（約 1 : %2）</source>
        <translation>k = OB ÷ AP = OQ ÷ OP = &lt;b&gt;%1&lt;/b&gt; (about 1 : %2)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Q = O + k (P − O)，中心 O = (%1, %2) mm</source>
        <translation>Q = O + k (P − O), centre O = (%1, %2) mm</translation>
    </message>
    <message>
        <location line="+3"/>
        <location filename="../src/window/worksheet.cpp" line="+120"/>
        <source>按住右鍵在畫面上移動來描點，下面的圖畫出描點 P 與筆尖 Q 的路徑。</source>
        <translation>Hold the right button and move over the screen to trace; the plot draws the paths of the tracer P and the pen Q.</translation>
    </message>
    <message>
        <location filename="../src/window/curves_view.cpp" line="-88"/>
        <source>槓桿角 θ</source>
        <translation>Lever angle θ</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>曲柄角 θ</source>
        <translation>Crank angle θ</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>%1（%2）</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <location line="+42"/>
        <source>從動桿角 φ</source>
        <translation>Output angle φ</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>角速度 ω</source>
        <translation>Angular velocity ω</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>角加速度 α</source>
        <translation>Angular acceleration α</translation>
    </message>
    <message>
        <location line="+4"/>
        <location line="+10"/>
        <source>位移 x</source>
        <translation>Position x</translation>
    </message>
    <message>
        <location line="-8"/>
        <source>速度 v</source>
        <translation>Velocity v</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>加速度 a</source>
        <translation>Acceleration a</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>連桿點 x</source>
        <translation>Coupler point x</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>連桿點 y</source>
        <translation>Coupler point y</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>力量放大倍數 1/tan θ</source>
        <translation>Force ratio 1/tan θ</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>力量放大倍數 1/tan(−θ)</source>
        <translation>Force ratio 1/tan(−θ)</translation>
    </message>
    <message>
        <location line="+176"/>
        <source>%1（°）</source>
        <translation>%1 (°)</translation>
    </message>
    <message>
        <location line="+52"/>
        <location line="+5"/>
        <source>去程</source>
        <translation>Forward</translation>
    </message>
    <message>
        <location line="-5"/>
        <location line="+6"/>
        <source>回程</source>
        <translation>Return</translation>
    </message>
    <message>
        <location filename="../src/window/analysis_window.cpp" line="-275"/>
        <source>V：在機構畫面上畫出各活動接點的速度箭頭</source>
        <translation>V: draw the velocity of every moving joint on the mechanism screen</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>A：在機構畫面上畫出各活動接點的加速度箭頭</source>
        <translation>A: draw the acceleration of every moving joint on the mechanism screen</translation>
    </message>
    <message>
        <location line="-3"/>
        <source>速度</source>
        <translation>Velocity</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>加速度</source>
        <translation>Acceleration</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>法向／切向</source>
        <translation>Normal/tangential</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>N：加速度沿路徑的切向分量與指向曲率中心的法向分量</source>
        <translation>N: the acceleration&apos;s tangential part along the path and its normal part towards the centre of curvature</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>瞬心</source>
        <translation>Instant centres</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>I：六個瞬心 I12 … I34，與三心定理求 I13、I24 的連線</source>
        <translation>I: the six instant centres I12 … I34, and the lines of Kennedy&apos;s theorem that find I13 and I24</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>畫在機構上：</source>
        <translation>On the mechanism:</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>說明</source>
        <translation>Figures</translation>
    </message>
    <message>
        <location line="+30"/>
        <source>Shift + ←</source>
        <translation>Shift + ←</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Shift + →</source>
        <translation>Shift + →</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>◀ 上一個極限位置</source>
        <translation>◀ Previous limit</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>下一個極限位置 ▶</source>
        <translation>Next limit ▶</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>匯出 CSV…</source>
        <translation>Export CSV…</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ctrl+S：對話框先選 CSV，檔案類型也可選 SVG、PNG</source>
        <translation>Ctrl+S: the dialog starts on CSV; SVG and PNG are among its file types</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>匯出 SVG／PNG…</source>
        <translation>Export SVG/PNG…</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>對話框先選 SVG，檔案類型也可選 PNG、CSV（Ctrl+S 開同一個對話框，先選 CSV）</source>
        <translation>The dialog starts on SVG; PNG and CSV are among its file types (Ctrl+S opens the same dialog on CSV)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>PDF 工作單…</source>
        <translation>PDF worksheet…</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>GIF 動畫…</source>
        <translation>GIF animation…</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>一個循環的動畫，可放進投影片</source>
        <translation>One cycle as an animation, for slides</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>數值留白</source>
        <translation>Blank numbers</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>PDF 工作單的數值留白，讓學生自己算</source>
        <translation>The PDF worksheet leaves its numbers blank for the pupils to work out</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>含整個畫面</source>
        <translation>Whole screen</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>機構圖與 GIF 動畫連同按鈕與底色，照畫面原樣；不勾選則機構單獨畫在白底上</source>
        <translation>Mechanism pictures and the GIF with the buttons and background, as the screen shows them; unticked, the mechanism alone on white</translation>
    </message>
    <message>
        <location line="+82"/>
        <source>轉速 </source>
        <translation>Speed </translation>
    </message>
    <message>
        <location line="+4"/>
        <source>曲柄每分鐘的轉數（0.5 至 60）：計時器的間隔不變，每一格轉的角度隨之改變</source>
        <translation>The crank&apos;s revolutions a minute (0.5 to 60): the timer&apos;s interval stays, the angle each tick turns changes with it</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>順時針</source>
        <translation>CW</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>逆時針</source>
        <translation>CCW</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>曲柄在畫面上轉動的方向</source>
        <translation>The way the crank turns on the screen: clockwise (CW) or counter-clockwise (CCW)</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>◀ 一格</source>
        <translation>◀ Tick</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>曲柄往回轉一格：目前的轉速與方向下，計時器一格的角度</source>
        <translation>Turns the crank back by one tick: the angle one tick of the timer turns at the present speed and direction</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>一格 ▶</source>
        <translation>Tick ▶</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>曲柄往前轉一格，如同計時器走了一格，計時器停著也可以</source>
        <translation>Turns the crank on by one tick, as a tick of the timer would, even while it is paused</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>方向</source>
        <translation>Dir.</translation>
    </message>
    <message>
        <location line="+324"/>
        <source>說明與分析 — %1</source>
        <translation>Analysis - %1</translation>
    </message>
    <message>
        <location filename="../src/window/path_plot.cpp" line="+23"/>
        <source>描點 P 與筆尖 Q 的路徑（mm）</source>
        <translation>Paths of the tracer P and the pen Q (mm)</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>描點 P</source>
        <translation>Tracer P</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>筆尖 Q</source>
        <translation>Pen Q</translation>
    </message>
    <message>
        <location filename="../src/window/analysis_window.cpp" line="-165"/>
        <source>按住右鍵在機構畫面上移動來描點。</source>
        <translation>Hold the right button and move over the mechanism screen to trace.</translation>
    </message>
    <message>
        <location line="-394"/>
        <source>課本角度（逆時針為正）</source>
        <translation>Textbook angles (counter-clockwise +)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>勾選：由 +x 軸量起，逆時針為正，y 軸向上。取消勾選則依畫面的座標：順時針為正，y 軸向下。</source>
        <translation>Ticked: from the +x axis, counter-clockwise positive, y up. Unticked, angles follow the screen: clockwise positive, y down.</translation>
    </message>
    <message>
        <location filename="../src/window/exports.cpp" line="+195"/>
        <location line="+41"/>
        <source>沒有機構可以匯出：請先打開一個機構畫面</source>
        <translation>Nothing to export: open a mechanism screen first</translation>
    </message>
    <message>
        <location line="-148"/>
        <source>無法繪出圖形</source>
        <translation>The curves could not be drawn</translation>
    </message>
    <message>
        <location line="+239"/>
        <source>無法寫入 %1：%2</source>
        <translation>Could not write %1: %2</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>已寫入 %1</source>
        <translation>Written: %1</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>CSV 資料 (*.csv)</source>
        <translation>CSV data (*.csv)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>SVG 圖形 (*.svg)</source>
        <translation>SVG drawing (*.svg)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>PNG 圖片 (*.png)</source>
        <translation>PNG picture (*.png)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>機構圖 SVG 圖形 (*.svg)</source>
        <translation>Mechanism SVG drawing (*.svg)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>機構圖 PNG 圖片 (*.png)</source>
        <translation>Mechanism PNG picture (*.png)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>PDF 工作單 (*.pdf)</source>
        <translation>PDF worksheet (*.pdf)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>GIF 動畫 (*.gif)</source>
        <translation>GIF animation (*.gif)</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>匯出樣本（CSV）或曲線圖（SVG、PNG）</source>
        <translation>Export the samples (CSV) or the curves (SVG, PNG)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>匯出</source>
        <translation>Export</translation>
    </message>
    <message>
        <location filename="../src/window/figures.cpp" line="-117"/>
        <source>滑枕在一轉中折返 %1 次，多於兩次：</source>
        <translation>The ram turns back %1 times a turn, more than twice: </translation>
    </message>
    <message>
        <location line="+1"/>
        <source>滑塊在一轉中折返 %1 次，多於兩次：</source>
        <translation>The slider turns back %1 times a turn, more than twice: </translation>
    </message>
    <message>
        <location line="+2"/>
        <source>去程與回程不只各一段，所以沒有時間比 Q。</source>
        <translation>it has more than one stroke each way, so there is no time ratio Q.</translation>
    </message>
    <message>
        <location line="+87"/>
        <source>最差傳力角 min(μ, 180° − μ) = min(μ&lt;sub&gt;min&lt;/sub&gt;, 180° − μ&lt;sub&gt;max&lt;/sub&gt;) = min(%1, %2) = &lt;b&gt;%3&lt;/b&gt;（θ = %4）</source>
        <translation>Worst transmission min(μ, 180° − μ) = min(μ&lt;sub&gt;min&lt;/sub&gt;, 180° − μ&lt;sub&gt;max&lt;/sub&gt;) = min(%1, %2) = &lt;b&gt;%3&lt;/b&gt; (θ = %4)</translation>
    </message>
    <message>
        <location filename="../src/registry/registry.cpp" line="+84"/>
        <source>最短桿與最長桿之和等於其餘兩桿之和（變點機構）：曲柄整圈轉動，轉到與固定桿成一直線時四桿排成一直線，機構經過這個變換點時保持原來的組裝繼續運動。</source>
        <translation>The shortest and longest links together are as long as the other two (a change-point linkage): the crank turns right round, and where it lies in line with the ground all four links lie in one line; the linkage passes these change points keeping the assembly it was on.</translation>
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
    <name>Polygons</name>
    <message>
        <location filename="../src/window/analysis_window.cpp" line="+52"/>
        <source>速度／加速度多邊形</source>
        <translation>Polygons</translation>
    </message>
    <message>
        <location line="+64"/>
        <source>含多邊形</source>
        <translation>With polygons</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>PDF 工作單加上目前位置的速度與加速度多邊形</source>
        <translation>Add the velocity and acceleration polygons at the present input to the PDF worksheet</translation>
    </message>
    <message>
        <location filename="../src/window/polygon_view.cpp" line="+39"/>
        <source>導路</source>
        <translation>the guide</translation>
    </message>
    <message>
        <location line="+131"/>
        <source>科氏加速度 %1 = 2ω × v，垂直於滑槽：%2 %3</source>
        <translation>Coriolis acceleration %1 = 2ω × v, square to the slot: %2 %3</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>已知 %1 = %2 %3</source>
        <translation>Known: %1 = %2 %3</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1 的方向：垂直於 %2</source>
        <translation>Direction of %1: square to %2</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>%1 的方向：平行於 %2</source>
        <translation>Direction of %1: along %2</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>兩條方向線交於 %1：</source>
        <translation>The two directions meet at %1:</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>%1 在無窮遠：ω&lt;sub&gt;4&lt;/sub&gt; = ω&lt;sub&gt;2&lt;/sub&gt;，ω&lt;sub&gt;4&lt;/sub&gt; ÷ ω&lt;sub&gt;2&lt;/sub&gt; = &lt;b&gt;1&lt;/b&gt;；由導數 &lt;b&gt;%2&lt;/b&gt;</source>
        <translation>%1 at infinity: ω&lt;sub&gt;4&lt;/sub&gt; = ω&lt;sub&gt;2&lt;/sub&gt;, ω&lt;sub&gt;4&lt;/sub&gt; ÷ ω&lt;sub&gt;2&lt;/sub&gt; = &lt;b&gt;1&lt;/b&gt;; from the derivative &lt;b&gt;%2&lt;/b&gt;</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>ω&lt;sub&gt;4&lt;/sub&gt; ÷ ω&lt;sub&gt;2&lt;/sub&gt; = %1%2 ÷ %3%2 = %4 mm ÷ %5 mm = &lt;b&gt;%6&lt;/b&gt;；由導數 &lt;b&gt;%7&lt;/b&gt;</source>
        <translation>ω&lt;sub&gt;4&lt;/sub&gt; ÷ ω&lt;sub&gt;2&lt;/sub&gt; = %1%2 ÷ %3%2 = %4 mm ÷ %5 mm = &lt;b&gt;%6&lt;/b&gt;; from the derivative &lt;b&gt;%7&lt;/b&gt;</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>%1 在無窮遠；由導數 v&lt;sub&gt;B&lt;/sub&gt; = &lt;b&gt;%2 mm/s&lt;/b&gt;</source>
        <translation>%1 at infinity; from the derivative v&lt;sub&gt;B&lt;/sub&gt; = &lt;b&gt;%2 mm/s&lt;/b&gt;</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>v&lt;sub&gt;B&lt;/sub&gt; = ω&lt;sub&gt;2&lt;/sub&gt; · %1%2 = &lt;b&gt;%3 mm/s&lt;/b&gt;；由導數 &lt;b&gt;%4 mm/s&lt;/b&gt;</source>
        <translation>v&lt;sub&gt;B&lt;/sub&gt; = ω&lt;sub&gt;2&lt;/sub&gt; · %1%2 = &lt;b&gt;%3 mm/s&lt;/b&gt;; from the derivative &lt;b&gt;%4 mm/s&lt;/b&gt;</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>%1 在無窮遠；1 ÷ tan(−θ) = &lt;b&gt;%2&lt;/b&gt;</source>
        <translation>%1 at infinity; 1 ÷ tan(−θ) = &lt;b&gt;%2&lt;/b&gt;</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>F&lt;sub&gt;出&lt;/sub&gt; ÷ F&lt;sub&gt;入&lt;/sub&gt; = (x&lt;sub&gt;E&lt;/sub&gt; − x&lt;sub&gt;U&lt;/sub&gt;) · %1J ÷ (UD · %1S) = %2 × %3 ÷ (%4 × %5) = &lt;b&gt;%6&lt;/b&gt;；1 ÷ tan(−θ) = &lt;b&gt;%7&lt;/b&gt;</source>
        <translation>F&lt;sub&gt;out&lt;/sub&gt; ÷ F&lt;sub&gt;in&lt;/sub&gt; = (x&lt;sub&gt;E&lt;/sub&gt; − x&lt;sub&gt;U&lt;/sub&gt;) · %1J ÷ (UD · %1S) = %2 × %3 ÷ (%4 × %5) = &lt;b&gt;%6&lt;/b&gt;; 1 ÷ tan(−θ) = &lt;b&gt;%7&lt;/b&gt;</translation>
    </message>
    <message>
        <location line="+178"/>
        <source>速度多邊形</source>
        <translation>Velocities</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>加速度多邊形</source>
        <translation>Accelerations</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>隱藏數值</source>
        <translation>Hide numbers</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>只畫向量與名稱，數值留給學生算</source>
        <translation>Draw the vectors and their names only, the numbers left for the pupils to work out</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>下一步</source>
        <translation>Next step</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>重來</source>
        <translation>Restart</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>全部</source>
        <translation>All</translation>
    </message>
    <message>
        <location line="+93"/>
        <source>平行機構由描點拖動，沒有以固定角速度轉動的輸入桿，所以沒有速度與加速度多邊形。</source>
        <translation>The pantograph is dragged by its tracer point and has no input link turning at a steady speed, so it has no velocity or acceleration polygon.</translation>
    </message>
    <message>
        <location line="+90"/>
        <source>曲柄在這個位置時速度與加速度無限大（極限位置或變換點），畫不出多邊形；轉開一點再看。</source>
        <translation>Here the velocities and accelerations grow without bound (a limit position or a change point), so no polygon can be drawn; turn the crank a little away to see one.</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>第 %1 步，共 %2 步：</source>
        <translation>Step %1 of %2: </translation>
    </message>
    <message>
        <location line="+6"/>
        <source>槓桿以手移動，取 ω&lt;sub&gt;2&lt;/sub&gt; = %1 rad/s，往下壓。</source>
        <translation>The lever is moved by hand: taken as ω&lt;sub&gt;2&lt;/sub&gt; = %1 rad/s, pressed down.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>ω&lt;sub&gt;2&lt;/sub&gt; = %1 rad/s，順時針。</source>
        <translation>ω&lt;sub&gt;2&lt;/sub&gt; = %1 rad/s, clockwise.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>ω&lt;sub&gt;2&lt;/sub&gt; = %1 rad/s，逆時針。</source>
        <translation>ω&lt;sub&gt;2&lt;/sub&gt; = %1 rad/s, counter-clockwise.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>由瞬心：</source>
        <translation>From the instant centres: </translation>
    </message>
</context>
<context>
    <name>ScreenButtons</name>
    <message>
        <location filename="../src/screens/kit/screen_buttons.cpp" line="+19"/>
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
    <name>Worksheet</name>
    <message>
        <location filename="../src/window/worksheet.cpp" line="-28"/>
        <source>姓名：＿＿＿＿＿＿&#x3000;班級：＿＿＿＿&#x3000;座號：＿＿＿&#x3000;日期：＿＿＿＿＿＿</source>
        <translation>Name: ______________    Class: __________    No.: ______    Date: ______________</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>%1 = %2 mm</source>
        <translation>%1 = %2 mm</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>交叉組合</source>
        <translation>crossed</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>改變後的設計：%1</source>
        <translation>Changed design: %1</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>，</source>
        <translation>, </translation>
    </message>
    <message>
        <location line="+26"/>
        <source>槓桿在 θ = %1° 時：F&lt;sub&gt;出&lt;/sub&gt; ÷ F&lt;sub&gt;入&lt;/sub&gt; = &lt;b&gt;%2&lt;/b&gt;</source>
        <translation>With the lever at θ = %1°: F&lt;sub&gt;out&lt;/sub&gt; ÷ F&lt;sub&gt;in&lt;/sub&gt; = &lt;b&gt;%2&lt;/b&gt;</translation>
    </message>
    <message>
        <location filename="../src/registry/registry.cpp" line="-152"/>
        <source>由位移曲線讀出滑塊的行程 s，並與曲柄長 OA 的兩倍比較。</source>
        <translation>Read the slider&apos;s stroke s off the displacement curve and compare it with twice the crank length OA.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>滑塊速度為零時，曲柄在什麼位置？這兩個位置叫做什麼？</source>
        <translation>Where is the crank when the slider&apos;s velocity is zero? What are these two positions called?</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>若曲柄轉速加倍，滑塊的最大速度與最大加速度各變為幾倍？為什麼？</source>
        <translation>If the crank turned twice as fast, by what factor would the slider&apos;s greatest velocity and greatest acceleration change? Why?</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>量出四桿長度，用葛拉索夫定理說明為什麼曲柄 AB 能整圈旋轉。</source>
        <translation>Measure the four links and use Grashof&apos;s rule to explain why the crank AB can turn right round.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>由曲線讀出搖桿 CD 的兩個極限位置與擺角 ψ，並算出時間比 Q。</source>
        <translation>Read the two limit positions of the rocker CD and its swing ψ off the curves, and work out the time ratio Q.</translation>
    </message>
    <message>
        <location line="+2"/>
        <location line="+102"/>
        <source>最差傳力角（μ 與 180° − μ 中較小者的最小值）出現在曲柄的什麼位置？它是否大於 40°？</source>
        <translation>Where is the crank when the transmission is worst (the least of the smaller of μ and 180° − μ)? Is that above 40°?</translation>
    </message>
    <message>
        <location line="-89"/>
        <source>為什麼最短桿當固定桿時，兩個連架桿 AB 與 CD 都能整圈旋轉？</source>
        <translation>Why can both side links AB and CD turn right round when the shortest link is the fixed one?</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>由角速度曲線找出從動曲柄 CD 轉得最快與最慢的位置。</source>
        <translation>Find on the angular velocity curve where the driven crank CD turns fastest and slowest.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>從動曲柄轉一圈的平均角速度與主動曲柄相比如何？</source>
        <translation>How does the driven crank&apos;s mean angular velocity over a turn compare with the driving crank&apos;s?</translation>
    </message>
    <message>
        <location line="+11"/>
        <location line="+13"/>
        <location line="+132"/>
        <location line="+9"/>
        <location line="+8"/>
        <location line="+6"/>
        <source>由位移曲線讀出滑枕的行程 s。</source>
        <translation>Read the ram&apos;s stroke s off the displacement curve.</translation>
    </message>
    <message>
        <location line="-167"/>
        <source>量出切削行程與回程的曲柄角，算出時間比 Q，並與上面的數值比較。</source>
        <translation>Measure the crank angles of the cutting and return strokes, work out the time ratio Q and compare it with the figure above.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>牛頭刨床為什麼要慢速切削、快速回程？</source>
        <translation>Why does a shaper cut slowly and return quickly?</translation>
    </message>
    <message>
        <location line="+10"/>
        <location line="+132"/>
        <location line="+9"/>
        <source>量出工作行程與回程的曲柄角，算出時間比 Q。</source>
        <translation>Measure the crank angles of the working and return strokes and work out the time ratio Q.</translation>
    </message>
    <message>
        <location line="-140"/>
        <source>惠氏機構的擺桿與曲柄式牛頭刨床的擺桿運動有什麼不同？</source>
        <translation>How does the Whitworth lever move differently from the crank shaper&apos;s lever?</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>在圖上量出 OP 與 OQ，算出縮放比 k = OQ ÷ OP。</source>
        <translation>Measure OP and OQ on the drawing and work out the scale k = OQ ÷ OP.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>為什麼 O、Q、P 永遠在一直線上，筆尖畫出的是描點路徑的相似形？</source>
        <translation>Why do O, Q and P always lie on one line, so that the pen draws a similar copy of the tracer&apos;s path?</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>要把圖形放大而不是縮小，描點與筆尖應如何對調？</source>
        <translation>To enlarge a figure rather than reduce it, how should the tracer and the pen be swapped?</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>用 F出 ÷ F入 = 1 ÷ tan(−θ) 算出 θ = −10° 與 θ = −2° 時的力量放大倍數。</source>
        <translation>Use F_out ÷ F_in = 1 ÷ tan(−θ) to work out the force amplification at θ = −10° and θ = −2°.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>為什麼肘節愈接近伸直，力量放大愈多？</source>
        <translation>Why does the force grow the more, the straighter the toggle stands?</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>實際的衝床為什麼不讓肘節完全伸直？</source>
        <translation>Why does a real press never let the toggle stand quite straight?</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>量出四桿長度，用葛拉索夫定理判斷這個設計屬於哪一類，並說明曲柄 AB 能不能整圈旋轉。</source>
        <translation>Measure the four links and use Grashof&apos;s rule to tell which class this design is, and whether crank AB can turn right round.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>由曲線讀出曲柄 AB 的兩個極限位置；在那裡哪兩桿成一直線？</source>
        <translation>Read crank AB&apos;s two limit positions from the curves. Which two links lie in one line there?</translation>
    </message>
    <message>
        <location line="+61"/>
        <source>由位移曲線讀出滑塊的行程 s。</source>
        <translation>Read the slider&apos;s stroke s off the displacement curve.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>曲柄在兩個極限位置時，哪兩桿成一直線？用曲柄、連桿與偏距的長度說明曲柄為什麼不能整圈轉動。</source>
        <translation>At the crank&apos;s two limit positions, which two links stand in line? Explain from the lengths of the crank, the rod and the offset why the crank cannot turn right round.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>若曲柄擺動得快一倍，滑塊的最大速度與最大加速度各變為幾倍？為什麼？</source>
        <translation>If the crank rocks twice as fast, by what factor do the slider&apos;s greatest velocity and acceleration change? Why?</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>這個設計的擺桿怎樣運動？和原來的曲柄式牛頭刨床有什麼不同？</source>
        <translation>How does the lever of this design move? How does that differ from the crank shaper as described?</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>這個設計的擺桿怎樣運動？和原來的惠氏機構有什麼不同？</source>
        <translation>How does the lever of this design move? How does that differ from the Whitworth mechanism as described?</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>改變哪一個長度，能讓滑枕一轉只往返一次？試著說明理由。</source>
        <translation>Which length would you change so that the ram goes out and back only once a turn? Give your reason.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>曲柄在兩個極限位置時，哪兩桿成一直線？</source>
        <translation>At the crank&apos;s two limit positions, which two links stand in line?</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>為什麼這個設計的曲柄不能整圈轉動？改變哪一個長度能讓它整圈轉動？</source>
        <translation>Why can the crank of this design not turn right round? Which length would you change to let it?</translation>
    </message>
    <message>
        <location filename="../src/window/worksheet.cpp" line="+7"/>
        <source>曲柄在這個位置時速度與加速度無限大（極限位置或變換點），畫不出速度與加速度多邊形。</source>
        <translation>At this position of the crank the velocities and accelerations grow without bound (a limit position or a change point), so no velocity or acceleration polygon can be drawn.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>圖中曲柄位於 θ = %1°（由 +x 軸逆時針量起）。</source>
        <translation>The crank is drawn at θ = %1° (measured counter-clockwise from +x).</translation>
    </message>
    <message>
        <location line="+223"/>
        <source>描點 P 與筆尖 Q 的路徑（mm）</source>
        <translation>Paths of the tracer P and the pen Q (mm)</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>描點 P</source>
        <translation>Tracer P</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>筆尖 Q</source>
        <translation>Pen Q</translation>
    </message>
    <message>
        <location line="+37"/>
        <source>加速度多邊形（mm/s²）</source>
        <translation>Acceleration polygon (mm/s²)</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>速度多邊形（mm/s）</source>
        <translation>Velocity polygon (mm/s)</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>問題</source>
        <translation>Questions</translation>
    </message>
    <message>
        <location line="+32"/>
        <source>機構學工作單（練習）</source>
        <translation>Mechanisms worksheet (exercise)</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>機構學工作單</source>
        <translation>Mechanisms worksheet</translation>
    </message>
    <message>
        <location line="+66"/>
        <source>無法產生 PDF</source>
        <translation>The PDF could not be made</translation>
    </message>
    <message>
        <location filename="../src/registry/registry.cpp" line="-44"/>
        <source>由位移曲線找出滑枕在一轉中折返的位置，共折返幾次？為什麼這樣的設計沒有時間比 Q？</source>
        <translation>From the displacement curve find where the ram turns back during a turn. How many times does it? Why has such a design no time ratio Q?</translation>
    </message>
    <message>
        <location line="-15"/>
        <source>量出四桿長度，用葛拉索夫定理說明這個設計為什麼是變點機構（s + l = p + q）。</source>
        <translation>Measure the four links and use Grashof&apos;s rule to explain why this design is a change-point linkage (s + l = p + q).</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>曲柄轉到什麼位置時四桿排成一直線？機構在那裡還能換成哪一種組裝？</source>
        <translation>Where is the crank when all four links lie in one line? Into which other assembly could the linkage pass there?</translation>
    </message>
</context>
<context>
    <name>crank_roller_form</name>
    <message>
        <location filename="../src/screens/crank_roller_form.cpp" line="+19"/>
        <source>曲柄搖桿機構</source>
        <translation>Crank-Rocker</translation>
    </message>
    <message>
        <location line="+9"/>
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
        <location filename="../src/screens/crank_shaper_form.cpp" line="+25"/>
        <source>曲柄式牛頭刨床</source>
        <translation>Crank Shaper</translation>
    </message>
    <message>
        <location line="+16"/>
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
        <location filename="../src/screens/crank_slider_form.cpp" line="+34"/>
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
        <location filename="../src/screens/drag_link_form.cpp" line="+19"/>
        <source>牽桿機構</source>
        <translation>Drag-Link</translation>
    </message>
    <message>
        <location line="+10"/>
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
        <location filename="../src/screens/pantograph_form.cpp" line="+29"/>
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
        <location filename="../src/screens/toggle_form.cpp" line="+51"/>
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
        <location filename="../src/screens/whitworth_form.cpp" line="+21"/>
        <source>Form1</source>
        <extracomment>The window&apos;s title, left as the form&apos;s name in Chinese; in English it names the screen.</extracomment>
        <translation>Whitworth Quick-Return</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>相位</source>
        <translation>Mark</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>結束</source>
        <translation>Back</translation>
    </message>
</context>
<context>
    <name>window::DesignPanel</name>
    <message>
        <location filename="../src/window/analysis_window.cpp" line="-54"/>
        <source>設計</source>
        <translation>Design</translation>
    </message>
    <message>
        <location filename="../src/window/design_panel.cpp" line="+101"/>
        <source>↶ 復原</source>
        <translation>↶ Undo</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Ctrl+Z：取消上一個設計變更</source>
        <translation>Ctrl+Z: take back the last change of the design</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>↷ 重做</source>
        <translation>↷ Redo</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Ctrl+Shift+Z：再做一次取消的變更</source>
        <translation>Ctrl+Shift+Z: make the change taken back again</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>還原</source>
        <translation>Restore</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>回到原來的設計</source>
        <translation>Back to the design as described</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>儲存設計…</source>
        <translation>Save design…</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>把目前的長度存成設計檔（JSON）</source>
        <translation>Save the present lengths as a design file (JSON)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>開啟設計…</source>
        <translation>Open design…</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>開啟設計檔，換上它的長度</source>
        <translation>Open a design file and take its lengths</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>連桿點軌跡</source>
        <translation>Coupler point path</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>在連桿上選一點，畫出它的軌跡；也可以在畫面上點連桿</source>
        <translation>Pick a point on the coupler and draw its path; a click on the coupler on the screen picks one too</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>沿桿 </source>
        <translation>Along </translation>
    </message>
    <message>
        <location line="+1"/>
        <source>偏離 </source>
        <translation>Off </translation>
    </message>
    <message>
        <location line="+28"/>
        <source>（已修改）</source>
        <translation> (changed)</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>不是一個數</source>
        <translation>not a number</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>長度須大於 0</source>
        <translation>a length must be above 0</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>須在 %1 至 %2 mm 之間</source>
        <translation>must be between %1 and %2 mm</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>超出範圍</source>
        <translation>out of range</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>曲柄轉動時滑塊會滑出擺桿之外（擺桿須長於中心距加曲柄），畫面保留上一個可行的設計</source>
        <translation>The block would run off the end of its lever as the crank turns (the lever must be longer than the distance between the centres and the crank together); the screen keeps the last design that works</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>這些長度在任何輸入角度都接不成機構，畫面保留上一個可行的設計</source>
        <translation>with these lengths the links join at no input angle; the screen keeps the last design that works</translation>
    </message>
    <message>
        <location line="+33"/>
        <location line="+270"/>
        <location line="+9"/>
        <source>打開一個機構畫面，就可以在這裡改變它的長度。</source>
        <translation>Open a mechanism screen to change its lengths here.</translation>
    </message>
    <message>
        <location line="-275"/>
        <source>拖動滑桿或輸入長度，機構畫面、曲線與數據隨之重算。</source>
        <translation>Drag a slider or type a length: the screen, the curves and the figures follow.</translation>
    </message>
    <message>
        <location line="+146"/>
        <source>組裝方式</source>
        <translation>Assembly</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>開口</source>
        <translation>open</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>交叉</source>
        <translation>crossed</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>同一個曲柄角，四連桿可以兩種方式接合：連桿與從動桿開口或交叉</source>
        <translation>At one crank angle a four-bar joins two ways: coupler and follower open or crossed</translation>
    </message>
    <message>
        <location line="+142"/>
        <location line="+14"/>
        <source>設計檔 (*.json)</source>
        <translation>Design files (*.json)</translation>
    </message>
    <message>
        <location line="-14"/>
        <source>儲存設計</source>
        <translation>Save design</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>無法儲存設計</source>
        <translation>Cannot save the design</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>已存成 %1</source>
        <translation>Saved as %1</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>開啟設計</source>
        <translation>Open design</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>無法開啟設計</source>
        <translation>Cannot open the design</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>已開啟 %1</source>
        <translation>Opened %1</translation>
    </message>
</context>
<context>
    <name>window::MotionOverlay</name>
    <message>
        <location filename="../src/window/motion_overlay.cpp" line="+719"/>
        <source>速度</source>
        <translation>Velocity</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>加速度</source>
        <translation>Acceleration</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>法向分量</source>
        <translation>Normal part</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>切向分量</source>
        <translation>Tangential part</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>滑動速度</source>
        <translation>Sliding velocity</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>科氏加速度</source>
        <translation>Coriolis acceleration</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>雙箭頭：過長，未按比例畫</source>
        <translation>Double head: too long to draw to scale</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>瞬心；虛線為三心定理的連線</source>
        <translation>Instant centres; dashed: Kennedy&apos;s lines</translation>
    </message>
</context>
</TS>
