// (being built)
#pragma once

#include "framework/form.h"

class whitworth_form : public Form {
    Q_OBJECT

public:
    whitworth_form();
};
