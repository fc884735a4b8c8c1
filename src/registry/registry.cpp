// The mechanisms, one entry each, in the main screen's menu order.
//
// Copyright (C) 2026 The mechanisms authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "registry/registry.h"

#include "screens/crank_roller_form.h"
#include "screens/crank_shaper_form.h"
#include "screens/crank_slider_form.h"
#include "screens/drag_link_form.h"
#include "screens/pantograph_form.h"
#include "screens/toggle_form.h"
#include "screens/whitworth_form.h"

#include <QCoreApplication>
#include <algorithm>

namespace registry {

namespace {

// Fits Mechanism::build, a plain function pointer that takes nothing. Each entry names make of its
// own form class, and every call allocates a fresh screen that nothing in this table keeps or
// deletes, so the new screen belongs to whoever called build.
template <typename F> framework::Form *make() {
    return new F;
}

namespace k = kinematics;

// The joints by the ends of the bars that meet there: the letters the figures use (a, b, c, d
// for a four-bar's links; O, A, B, C, P, Q for the pantograph; U, D, J, G, E, S for the toggle
// press), and where the figures name none, the textbook's: O for a crank's centre, A for its
// pin, O₁ for a lever's pivot, then B and C along the chain. The four-bar's ground and the
// pantograph's pen point stand on no control; the worksheet finds them from the others.
constexpr JointLetter kCrankSliderJoints[] = {
    {"O", "Line1", 1}, {"A", "Line1", 2}, {"B", "Line2", 2}};
// Shared by the crank-rocker and drag-link entries. The three lower-case letters use at = 0, so
// they sit at the middles of Line2, Line3 and Line4 rather than at an end.
constexpr JointLetter kFourBarJoints[] = {{"A", "Line2", 1}, {"B", "Line2", 2}, {"C", "Line3", 2},
                                          {"D", "Line4", 2}, {"a", "Line2", 0}, {"b", "Line3", 0},
                                          {"c", "Line4", 0}};
// Each row gives a letter, a control and where on that control, as JointLetter's at reads it. O
// and A are the two ends of the crank Line2, O₁ and B the ends of the lever Line4, and C the far
// end of the link Line5.
constexpr JointLetter kCrankShaperJoints[] = {
    {"O", "Line2", 1}, {"A", "Line2", 2}, {"O₁", "Line4", 1}, {"B", "Line4", 2}, {"C", "Line5", 2}};
// Unlike the shaper's table, O₁ stands on Line1 rather than Line4, and B takes Line4's first end
// rather than its second.
constexpr JointLetter kWhitworthJoints[] = {
    {"O", "Line2", 1}, {"A", "Line2", 2}, {"O₁", "Line1", 1}, {"B", "Line4", 1}, {"C", "Line5", 2}};
// A, C and B use at = 3, so they are found at the centres of pin figures rather than at line ends.
constexpr JointLetter kPantographJoints[] = {{"O", "Line2", 1},
                                             {"A", "Shape2", 3},
                                             {"C", "Shape7", 3},
                                             {"B", "Shape5", 3},
                                             {"P", "Line3", 2}};
// Six joints, each at one end of one of the lines Line2 to Line5.
constexpr JointLetter kToggleJoints[] = {{"U", "Line2", 1}, {"E", "Line2", 2}, {"D", "Line3", 1},
                                         {"J", "Line3", 2}, {"G", "Line4", 1}, {"S", "Line5", 2}};

// constinit makes the table constant-initialised before any code runs, so all and find work even
// from other static initialisers. Its order is the menu's, and all and formNames pass it on
// unchanged. Each form name must be unique, because find returns only the first match.
constinit const Mechanism kMechanisms[] = {
    {.form = "crank_slider_form",
     .name = QT_TRANSLATE_NOOP("Figures", "曲柄滑塊機構"),
     .overview = QT_TRANSLATE_NOOP(
         "Figures", "<b>曲柄滑塊機構</b>：曲柄的連續旋轉化為滑塊的往復直線運動，如引擎與壓縮機。"),
     .about =
         QT_TRANSLATE_NOOP("Figures", "曲柄以等角速度旋轉，連桿推動滑塊在導路上往復直線運動。"),
     .joints = kCrankSliderJoints,
     .questions =
         {QT_TRANSLATE_NOOP("Worksheet", "由位移曲線讀出滑塊的行程 s，並與曲柄長 OA 的兩倍比較。"),
          QT_TRANSLATE_NOOP("Worksheet", "滑塊速度為零時，曲柄在什麼位置？這兩個位置叫做什麼？"),
          QT_TRANSLATE_NOOP("Worksheet",
                            "若曲柄轉速加倍，滑塊的最大速度與最大加速度各變為幾倍？為什麼？")},
     .build = make<crank_slider_form>,
     .design = k::crank_slider::Design{}},
    {.form = "crank_roller_form",
     .name = QT_TRANSLATE_NOOP("Figures", "曲柄搖桿機構"),
     .overview = QT_TRANSLATE_NOOP(
         "Figures",
         "<b>曲柄搖桿機構</b>：曲柄整圈旋轉，搖桿來回擺動；看葛拉索夫定理、擺角與傳力角。"),
     .about = QT_TRANSLATE_NOOP("Figures", "曲柄整圈旋轉，搖桿在兩個極限位置之間來回擺動。"),
     .joints = kFourBarJoints,
     .questions = {QT_TRANSLATE_NOOP("Worksheet",
                                     "量出四桿長度，用葛拉索夫定理說明為什麼曲柄 AB 能整圈旋轉。"),
                   QT_TRANSLATE_NOOP("Worksheet",
                                     "由曲線讀出搖桿 CD 的兩個極限位置與擺角 ψ，並算出時間比 Q。"),
                   QT_TRANSLATE_NOOP(
                       "Worksheet",
                       "最差傳力角（μ 與 180° − μ 中較小者的最小值）出現在曲柄的什麼位置？"
                       "它是否大於 40°？")},
     .build = make<crank_roller_form>,
     .design = k::four_bar::kCrankRocker},
    {.form = "drag_link_form",
     .name = QT_TRANSLATE_NOOP("Figures", "牽桿機構"),
     .overview =
         QT_TRANSLATE_NOOP("Figures", "<b>牽桿機構</b>：兩個曲柄都整圈旋轉，從動曲柄時快時慢。"),
     .about = QT_TRANSLATE_NOOP(
         "Figures", "最短桿為固定桿：兩個連架桿都能整圈旋轉，從動曲柄的角速度卻不均勻。"),
     .joints = kFourBarJoints,
     .questions = {QT_TRANSLATE_NOOP("Worksheet",
                                     "為什麼最短桿當固定桿時，兩個連架桿 AB 與 CD 都能整圈旋轉？"),
                   QT_TRANSLATE_NOOP("Worksheet",
                                     "由角速度曲線找出從動曲柄 CD 轉得最快與最慢的位置。"),
                   QT_TRANSLATE_NOOP("Worksheet",
                                     "從動曲柄轉一圈的平均角速度與主動曲柄相比如何？")},
     .build = make<drag_link_form>,
     .design = k::four_bar::kDragLink},
    {.form = "crank_shaper_form",
     .name = QT_TRANSLATE_NOOP("Figures", "曲柄式牛頭刨床"),
     .overview = QT_TRANSLATE_NOOP(
         "Figures", "<b>曲柄式牛頭刨床</b>：慢速切削、快速回程的急回機構；看行程與時間比。"),
     .about = QT_TRANSLATE_NOOP("Figures",
                                "曲柄帶動擺桿，擺桿推動滑枕：切削行程慢、回程快，節省空回的時間。"),
     .joints = kCrankShaperJoints,
     .questions = {QT_TRANSLATE_NOOP("Worksheet", "由位移曲線讀出滑枕的行程 s。"),
                   QT_TRANSLATE_NOOP(
                       "Worksheet",
                       "量出切削行程與回程的曲柄角，算出時間比 Q，並與上面的數值比較。"),
                   QT_TRANSLATE_NOOP("Worksheet", "牛頭刨床為什麼要慢速切削、快速回程？")},
     .build = make<crank_shaper_form>,
     .design = k::crank_shaper::Design{}},
    {.form = "whitworth_form",
     .name = QT_TRANSLATE_NOOP("Figures", "惠氏機構"),
     .overview = QT_TRANSLATE_NOOP("Figures", "<b>惠氏機構</b>：另一種急回機構，擺桿整圈轉動。"),
     .about = QT_TRANSLATE_NOOP(
         "Figures", "曲柄銷在擺桿的槽中滑動，擺桿整圈轉動並推動滑枕：工作行程慢、回程快。"),
     .joints = kWhitworthJoints,
     .questions = {QT_TRANSLATE_NOOP("Worksheet", "由位移曲線讀出滑枕的行程 s。"),
                   QT_TRANSLATE_NOOP("Worksheet", "量出工作行程與回程的曲柄角，算出時間比 Q。"),
                   QT_TRANSLATE_NOOP("Worksheet",
                                     "惠氏機構的擺桿與曲柄式牛頭刨床的擺桿運動有什麼不同？")},
     .build = make<whitworth_form>,
     .design = k::whitworth::Design{}},
    {.form = "pantograph_form",
     .name = QT_TRANSLATE_NOOP("Figures", "平行機構"),
     .overview = QT_TRANSLATE_NOOP(
         "Figures", "<b>平行機構</b>：平行四邊形連桿，筆尖畫出描點路徑按比例縮小的相似形。"),
     .about = QT_TRANSLATE_NOOP("Figures",
                                "OACB 為平行四邊形：描點 P、筆尖 Q 與固定點 O 永遠在一直線上，"
                                "所以筆尖畫出描點路徑的相似形。"),
     .joints = kPantographJoints,
     .questions =
         {QT_TRANSLATE_NOOP("Worksheet", "在圖上量出 OP 與 OQ，算出縮放比 k = OQ ÷ OP。"),
          QT_TRANSLATE_NOOP("Worksheet",
                            "為什麼 O、Q、P 永遠在一直線上，筆尖畫出的是描點路徑的相似形？"),
          QT_TRANSLATE_NOOP("Worksheet", "要把圖形放大而不是縮小，描點與筆尖應如何對調？")},
     .build = make<pantograph_form>,
     .design = k::pantograph::Design{}},
    {.form = "toggle_form",
     .name = QT_TRANSLATE_NOOP("Figures", "肘節機構"),
     .overview = QT_TRANSLATE_NOOP(
         "Figures",
         "<b>肘節機構</b>：肘節接近伸直時，小的輸入力得到很大的輸出力，用於衝床與夾具。"),
     .about = QT_TRANSLATE_NOOP(
         "Figures", "槓桿往水平壓下時肘節逐漸伸直，滑塊推動工件；愈接近伸直，力量放大愈多。"),
     .joints = kToggleJoints,
     .questions = {QT_TRANSLATE_NOOP(
                       "Worksheet",
                       "用 F出 ÷ F入 = 1 ÷ tan(−θ) 算出 θ = −10° 與 θ = −2° 時的力量放大倍數。"),
                   QT_TRANSLATE_NOOP("Worksheet", "為什麼肘節愈接近伸直，力量放大愈多？"),
                   QT_TRANSLATE_NOOP("Worksheet", "實際的衝床為什麼不讓肘節完全伸直？")},
     .build = make<toggle_form>,
     .design = k::toggle::Design{}},
};

} // namespace

// The span views the static table, so it stays valid for the whole run.
std::span<const Mechanism> all() {
    return kMechanisms;
}

// A linear search that compares text, not pointers: string_view == const char* compares the
// characters. The returned pointer points into the static table and is never freed; it is null
// where no entry's form matches.
const Mechanism *find(std::string_view form) {
    const auto it = std::find_if(std::begin(kMechanisms), std::end(kMechanisms),
                                 [form](const Mechanism &m) { return form == m.form; });
    return it == std::end(kMechanisms) ? nullptr : &*it;
}

const Mechanism *find(const QString &form) {
    // toStdString yields a UTF-8 temporary. The view over it lives until the end of this full
    // expression, which outlasts the inner find, and the result points into the table rather than
    // into the temporary.
    return find(std::string_view(form.toStdString()));
}

// Picks texts in two steps, the turning change point first and then the class table. For example,
// (change-point, true) gives kTurningChangePoint and (change-point, false) gives the table's
// rocking entry. The crank-rocker class gives the crank-rocker screen's own texts whatever
// crankTurns is, and an unknown class gives null.
const ClassTexts *fourBarTexts(std::string_view grashofClass, bool crankTurns) {
    // The crank only rocks in the four classes no screen shows: the worksheet asks what the
    // class is and where the crank stops.
    static constexpr std::array<const char *, 3> rockingQuestions = {
        QT_TRANSLATE_NOOP("Worksheet", "量出四桿長度，用葛拉索夫定理判斷這個設計屬於哪一類，"
                                       "並說明曲柄 AB 能不能整圈旋轉。"),
        QT_TRANSLATE_NOOP("Worksheet", "由曲線讀出曲柄 AB 的兩個極限位置；在那裡哪兩桿成一直線？"),
        QT_TRANSLATE_NOOP("Worksheet",
                          "最差傳力角（μ 與 180° − μ 中較小者的最小值）出現在曲柄的什麼位置？"
                          "它是否大於 40°？")};
    // Copies a screen's about, questions and name from its registry entry, so a design changed
    // into that screen's class reads just as that screen does. It dereferences find's result
    // without a check, so both forms named below must stay in kMechanisms under exactly these
    // names.
    const auto screens = [](const char *form) {
        const Mechanism *m = find(std::string_view(form));
        return ClassTexts{m->about, m->questions, m->name};
    };
    // Built once, on the first call. The four rocking classes all share rockingQuestions and carry
    // their own names.
    static const std::pair<std::string_view, ClassTexts> kClasses[] = {
        {"crank-rocker", screens("crank_roller_form")},
        {"double-crank", screens("drag_link_form")},
        {"rocker-crank",
         {QT_TRANSLATE_NOOP(
              "Figures",
              "最短桿為從動桿：從動桿能整圈旋轉，曲柄卻只能在兩個極限位置之間來回擺動。"),
          rockingQuestions, QT_TRANSLATE_NOOP("Figures", "搖桿曲柄機構")}},
        {"double-rocker",
         {QT_TRANSLATE_NOOP("Figures",
                            "最短桿為連桿：曲柄與從動桿都只能來回擺動，連桿卻能整圈轉動。"),
          rockingQuestions, QT_TRANSLATE_NOOP("Figures", "雙搖桿機構")}},
        {"triple-rocker",
         {QT_TRANSLATE_NOOP(
              "Figures",
              "最短桿與最長桿之和大於其餘兩桿之和：沒有一桿能整圈轉動，曲柄只能來回擺動。"),
          rockingQuestions, QT_TRANSLATE_NOOP("Figures", "三搖桿機構")}},
        {"change-point",
         {QT_TRANSLATE_NOOP("Figures",
                            "最短桿與最長桿之和等於其餘兩桿之和：四桿會在變換點排成一直線"
                            "，機構可能在那裡換到另一種組裝。"),
          rockingQuestions, QT_TRANSLATE_NOOP("Figures", "變點機構")}},
    };
    // A change point the crank turns through: the links fall in line there, and the motion keeps
    // the assembly it was on.
    static const ClassTexts kTurningChangePoint = {
        QT_TRANSLATE_NOOP("Figures",
                          "最短桿與最長桿之和等於其餘兩桿之和（變點機構）：曲柄整圈轉動，"
                          "轉到與固定桿成一直線時四桿排成一直線，機構經過這個變換點時"
                          "保持原來的組裝繼續運動。"),
        {QT_TRANSLATE_NOOP("Worksheet", "量出四桿長度，用葛拉索夫定理說明這個設計為什麼是變點機構"
                                        "（s + l = p + q）。"),
         QT_TRANSLATE_NOOP("Worksheet",
                           "曲柄轉到什麼位置時四桿排成一直線？機構在那裡還能換成哪一種組裝？"),
         rockingQuestions[2]},
        QT_TRANSLATE_NOOP("Figures", "變點機構")};
    // Checked before the table because the table's change-point entry holds the rocking texts.
    if (crankTurns && grashofClass == "change-point")
        return &kTurningChangePoint;
    for (const auto &[name, texts] : kClasses)
        if (name == grashofClass)
            return &texts;
    return nullptr;
}

// QT_TRANSLATE_NOOP only marks the text for extraction and yields it untranslated, so the caller
// translates it in the context Worksheet. kTurningBack uses this same text as its second question.
const char *turningBackQuestion() {
    return QT_TRANSLATE_NOOP("Worksheet", "由位移曲線找出滑枕在一轉中折返的位置，共折返幾次？"
                                          "為什麼這樣的設計沒有時間比 Q？");
}

// Matches on both form and kind. The whitworth screen lists lever-rocks but not lever-turns, and
// the shaper lists the reverse. So a lever that moves the way its own screen shows gets null and
// keeps the screen's texts, e.g. (whitworth_form, lever-turns) gives null.
const ClassTexts *kindTexts(std::string_view form, std::string_view kind) {
    // Carries a name, so a crank-slider whose crank only rocks is called by this class's name
    // instead of its screen's.
    static const ClassTexts kRockingSlider = {
        QT_TRANSLATE_NOOP("Figures", "曲柄太長，不能整圈轉動：曲柄只在兩個極限位置之間來回擺動，"
                                     "連桿帶著滑塊在導路上往復；到了極限位置曲柄便折返。"),
        {QT_TRANSLATE_NOOP("Worksheet", "由位移曲線讀出滑塊的行程 s。"),
         QT_TRANSLATE_NOOP("Worksheet",
                           "曲柄在兩個極限位置時，哪兩桿成一直線？用曲柄、連桿與偏距的長度說明"
                           "曲柄為什麼不能整圈轉動。"),
         QT_TRANSLATE_NOOP("Worksheet",
                           "若曲柄擺動得快一倍，滑塊的最大速度與最大加速度各變為幾倍？為什麼？")},
        QT_TRANSLATE_NOOP("Figures", "搖桿滑塊機構")};
    // kTurningLever serves only the shaper and kRockingLever only the whitworth screen; each
    // describes the lever motion that its screen does not show.
    static const ClassTexts kTurningLever = {
        QT_TRANSLATE_NOOP("Figures",
                          "曲柄長於兩個中心的距離：擺桿隨曲柄整圈轉動（轉動導桿），再由連桿推動"
                          "滑枕：工作行程慢、回程快。"),
        {QT_TRANSLATE_NOOP("Worksheet", "由位移曲線讀出滑枕的行程 s。"),
         QT_TRANSLATE_NOOP("Worksheet", "量出工作行程與回程的曲柄角，算出時間比 Q。"),
         QT_TRANSLATE_NOOP("Worksheet",
                           "這個設計的擺桿怎樣運動？和原來的曲柄式牛頭刨床有什麼不同？")},
        QT_TRANSLATE_NOOP("Figures", "轉動導桿機構")};
    static const ClassTexts kRockingLever = {
        QT_TRANSLATE_NOOP("Figures",
                          "曲柄短於兩個中心的距離：擺桿不再整圈轉動，只在兩個極限位置之間來回擺動"
                          "（擺動導桿），並推動滑枕：切削行程慢、回程快。"),
        {QT_TRANSLATE_NOOP("Worksheet", "由位移曲線讀出滑枕的行程 s。"),
         QT_TRANSLATE_NOOP("Worksheet", "量出工作行程與回程的曲柄角，算出時間比 Q。"),
         QT_TRANSLATE_NOOP("Worksheet", "這個設計的擺桿怎樣運動？和原來的惠氏機構有什麼不同？")},
        QT_TRANSLATE_NOOP("Figures", "擺動導桿機構")};
    // Gives no name, so name stays null and a turning-back design keeps its screen's name. The
    // same holds for kRockingQuickReturn.
    static const ClassTexts kTurningBack = {
        QT_TRANSLATE_NOOP("Figures",
                          "曲柄帶動擺桿，擺桿推動滑枕；這個設計的滑枕在一轉中折返不只兩次，"
                          "去程與回程不只各一段，所以沒有急回。"),
        {QT_TRANSLATE_NOOP("Worksheet", "由位移曲線讀出滑枕的行程 s。"), turningBackQuestion(),
         QT_TRANSLATE_NOOP("Worksheet", "改變哪一個長度，能讓滑枕一轉只往返一次？試著說明理由。")}};
    // Shared by the rocking-crank kind of both quick-return screens.
    static const ClassTexts kRockingQuickReturn = {
        QT_TRANSLATE_NOOP("Figures",
                          "這個設計的曲柄不能整圈轉動：連桿搆不到滑枕的導路，曲柄只在兩個極限位置"
                          "之間來回擺動，去程與回程的曲柄角相同，沒有急回。"),
        {QT_TRANSLATE_NOOP("Worksheet", "由位移曲線讀出滑枕的行程 s。"),
         QT_TRANSLATE_NOOP("Worksheet", "曲柄在兩個極限位置時，哪兩桿成一直線？"),
         QT_TRANSLATE_NOOP("Worksheet",
                           "為什麼這個設計的曲柄不能整圈轉動？改變哪一個長度能讓它整圈轉動？")}};
    // Points at the function-local statics above, which live for the whole run, so the returned
    // pointer stays valid.
    static const struct {
        std::string_view form, kind;
        const ClassTexts *texts;
    } kKinds[] = {{"crank_slider_form", "rocking-crank", &kRockingSlider},
                  {"crank_shaper_form", "rocking-crank", &kRockingQuickReturn},
                  {"crank_shaper_form", "lever-turns", &kTurningLever},
                  {"crank_shaper_form", "turns-back", &kTurningBack},
                  {"whitworth_form", "rocking-crank", &kRockingQuickReturn},
                  {"whitworth_form", "lever-rocks", &kRockingLever},
                  {"whitworth_form", "turns-back", &kTurningBack}};
    // A linear scan in which the first row matching both fields wins.
    for (const auto &k : kKinds)
        if (k.form == form && k.kind == kind)
            return k.texts;
    return nullptr;
}

// fromLatin1 suits the form names, which are ASCII. The list follows the table's order, and so the
// menu's.
QStringList formNames() {
    QStringList names;
    for (const Mechanism &m : kMechanisms)
        names << QString::fromLatin1(m.form);
    return names;
}

// A null from find becomes nothing. Otherwise the entry's own analyse samples its described design
// every stepDegrees and stamps the form's name on the cycle.
std::optional<analysis::Cycle> analyse(const QString &form, double stepDegrees) {
    const Mechanism *m = find(form);
    return m ? std::optional(m->analyse(stepDegrees)) : std::nullopt;
}

} // namespace registry
