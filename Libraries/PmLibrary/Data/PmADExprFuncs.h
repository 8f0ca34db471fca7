#pragma once

#include <QByteArrayView>
#include <QtGlobal>

// The program's additions to the expression language (CrLf, DateUnLimited,
// EncodeDate, LineOfText, MinLines, StrStarts, TextStarts, StrContain,
// TextContain, StrContainWord, TextContainWord, TextDivide, StrPadLeft,
// StrPadRight, FormatDateTime, RoundMoney, ValidInt, ValidFloat, SimpleHash,
// MasaRound).
void PmADExprFuncsRegister();
void PmADExprFuncsUnregister();

// Bob Jenkins' lookup3 "hashlittle" mixing, started from the given value
// of its three state words (the published function starts them at
// 0xDEADBEEF + length + initval).
quint32 Lookup3Hash(QByteArrayView data, quint32 startState);
