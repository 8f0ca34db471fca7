#pragma once

#include <QString>

class Variant;

// The program's functions of conditions and filters that know goods,
// stations and intermodal units (NHMNUMMATCH, STACJANRMATCH, RIDGazTrujacy,
// RIDGazZapalny, TWRKlasa, UTIDlugosc), registered with the expression
// evaluator at start-up. MasaRound comes with the data library's functions.
void TowaryWyrazeniaRejestruj();
void TowaryWyrazeniaWyrejestruj();

// Whether the NHM number falls under the list of NHM number prefixes. The
// list is one pattern, or several separated by spaces or commas, tried from
// the last to the first. A pattern matches a number that begins with it; an
// empty one or one beginning with "+" never matches; with "+" further on,
// the number must agree with it up to and including the "+".
bool NHMNumMatch(const Variant &numer, const Variant &lista);
// Whether two station numbers are the same number once every character
// but the digits is dropped; texts without a digit name no station.
bool StacjaNrMatch(const Variant &numer1, const Variant &numer2);
// Whether a RID classification code stands for toxic gases: the code's
// letters A to Z, upper-cased, are T, TF, TC, TO, TFC or TOC.
bool RIDGazTrujacy(const QString &kod);
// Whether a RID classification code stands for flammable gases: its letters are F.
bool RIDGazZapalny(const QString &kod);
