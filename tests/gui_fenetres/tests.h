#pragma once

#include <QObject>

// Each test class of the windows, run in turn by main.cpp under one ApplicationKinobral.
QObject* CreerTestDates();
QObject* CreerTestFiche();
QObject* CreerTestListe();
QObject* CreerTestMessages();
QObject* CreerTestApercu();
QObject* CreerTestHabillage();
QObject* CreerTestExport();
QObject* CreerTestCourriel();
QObject* CreerTestExemples();
