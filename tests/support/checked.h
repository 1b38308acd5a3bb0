// A check that fails inside a helper (QVERIFY, QCOMPARE) returns from the helper only; CHECKED
// runs such a helper and stops the test function too where one of its checks failed.
#pragma once

#include <QTest>

#define CHECKED(helperCall)                                                                                            \
    do {                                                                                                               \
        helperCall;                                                                                                    \
        if (QTest::currentTestFailed())                                                                                \
            return;                                                                                                    \
    } while (false)
