// Every form of the program, by name; navigation builds them from here.
#include "app/caption_form.h"
#include "app/main_form.h"
#include "framework/navigation.h"

namespace {
template <typename F> Form *make() { return new F; }

const navigation::FormEntry kForms[] = {
    {"Caption_form", make<Caption_form>},
    {"MainForm", make<MainForm>},
};
} // namespace

std::span<const navigation::FormEntry> navigation::formTable() { return kForms; }
