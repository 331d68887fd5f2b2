#pragma once

#include <QString>

// Credits.txt: what others made in the program and under which licences, the
// licence texts beside it. Where it lies is fixed when the program is built:
// in licenses/ beside a portable program, in the documentation folder of an
// installed one.
QString creditsFile();
