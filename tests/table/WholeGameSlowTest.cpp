// Whole games at more tables: five seats, two seats, "nepali".

#include "tests/table/WholeGameTest.h"

INSTANTIATE_TEST_SUITE_P(Tables, WholeGameTest,
                         ::testing::Values(WholeGameCase{5, true, 11}, WholeGameCase{2, true, 3},
                                           WholeGameCase{4, false, 5}, WholeGameCase{5, true, 23}));
