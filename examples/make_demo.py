#!/usr/bin/env python3
"""Writes the demo configuration in examples/demo/.

The files in demo/ are the product; this script documents how they were laid out.
Each parameter below is (Name, Min, Max, Std, Einheit, NachKomma, Skala, Typ, Ident,
Anlagen, Hilfetext[, placement]).  Numbers are the scaled integers the controller keeps
(21.5 degrees with one decimal is 215).  Placement of a char:
  None       a record of its own, upper byte (even address)
  "odd"      lower byte of the record of the char just before it (shares that record)
  "oddalone" a record of its own, lower byte (odd address), upper byte unused
Addresses are handed out in definition order; every group starts on a multiple of 0x10.
Text files are Windows-1252 with CR LF line ends, one heading record each, and contain no
comma (a comma ends a record) and no double quote.
"""

import os

HERE = os.path.dirname(os.path.abspath(__file__))
DEMO = os.path.join(HERE, "demo")

ALL_HZR = "A1 A2 A3 A10"
HK2 = "A2 A3"
WW = "A2 A3 A10"
SOLAR = "A3"
KESSEL = "A10"          # shows under A1 as well: A1 occurs inside "A10"
FERN = "A1 A2 A3"       # district heating types; not shown under A10

# One array: (group, array variable, element type, Anlagen, help, [(Name, Std, Ident), ...])
# Elements are int schedule times hh.mm (two decimals), 24.00 switches the slot off.
SCHALTZEIT_HILFE = "Schaltzeit im Format hh.mm\\24.00 schaltet den Schaltpunkt ab"


def zeitprog(prefix, blocks, label=""):
    """Schedule entries (Name, Std, Ident); Ident e.g. HK1_MoFr_Ein1."""
    out = []
    for tage, zeiten in blocks:
        for nr, (ein, aus) in enumerate(zeiten, start=1):
            for art, std in (("Ein", ein), ("Aus", aus)):
                out.append(("%s%s %sschaltzeit %d" % (label, tage, art, nr), std,
                            "%s_%s_%s%d" % (prefix, tage.replace("-", ""), art, nr)))
    return out


HZR_NORUBRIK = ("Anlageart", 0, 3, 0, "-", 0, 0, "int", "AnlagenNummer", ALL_HZR,
                "Nummer der gewählten Anlageart im Regler\\0 = A1 / 1 = A2 / 2 = A3 / 3 = A10")

HZR = [
    ("Allgemein", [
        ("Anlagenname", 0, 0, "Heizzentrale Nord", "-", 0, 0, "string20", "Anlagenname", ALL_HZR,
         "Freier Name der Anlage\\wird im Display angezeigt"),
        ("Standort", 0, 0, "Kesselraum UG", "-", 0, 0, "string20", "Standort", ALL_HZR, "-"),
        ("Telefon Betreiber", 0, 0, "0301234567", "-", 0, 0, "string12", "TelefonBetreiber", ALL_HZR,
         "Rufnummer für Störmeldungen"),
        ("Servicetechniker", 0, 0, "NN", "-", 0, 0, "string08", "ServiceTechniker", ALL_HZR,
         "Kürzel des letzten Servicetechnikers\\höchstens 8 Zeichen"),
        ("Busadresse", 1, 32, 1, "-", 0, 0, "char", "Busadresse", ALL_HZR,
         "Adresse des Reglers am Bus"),
        ("Sprache", 0, 2, 0, "-", 0, 0, "char", "Sprache", ALL_HZR,
         "0 = Deutsch\\1 = Englisch\\2 = Französisch", "odd"),
        ("Displaykontrast", 0, 100, 60, "%", 0, 0, "char", "DisplayKontrast", ALL_HZR, "-"),
        ("Displaybeleuchtung Nachlauf", 0, 255, 30, "s", 0, 0, "char", "DisplayLichtNachlauf", ALL_HZR,
         "Zeit bis die Beleuchtung abschaltet", "odd"),
        ("Sommerzeit automatisch", 0, 1, 1, "-", 0, 0, "char", "SommerzeitAuto", ALL_HZR,
         "0 = aus\\1 = Umstellung nach Kalender"),
        ("Gebäudeart", 0, 2, 1, "-", 0, 0, "char", "GebaeudeArt", ALL_HZR,
         "0 = leicht\\1 = mittel\\2 = schwer", "odd"),
        ("Gebäudezeitkonstante", 0, 500, 20, "h", 0, 0, "int", "GebaeudeZeitkonst", ALL_HZR,
         "Dämpfung der Außentemperatur"),
    ]),
    ("Heizkreis 1", [
        ("Betriebsart HK1", 0, 4, 1, "-", 0, 0, "char", "HK1_Betriebsart", ALL_HZR,
         "0 = Aus\\1 = Automatik\\2 = Dauernd Tag\\3 = Dauernd Nacht\\4 = Frostschutz"),
        ("Raumeinfluss HK1", 0, 100, 0, "%", 0, 0, "char", "HK1_Raumeinfluss", ALL_HZR,
         "Gewichtung des Raumfühlers", "odd"),
        ("Raumsollwert Tag HK1", 50, 300, 210, "°C", 1, 0, "int", "HK1_RaumSollTag", ALL_HZR,
         "Raumtemperatur in der Heizzeit"),
        ("Raumsollwert Nacht HK1", 50, 300, 170, "°C", 1, 0, "int", "HK1_RaumSollNacht", ALL_HZR,
         "Raumtemperatur in der Absenkzeit"),
        ("Raumsollwert Frostschutz HK1", 50, 150, 80, "°C", 1, 0, "int", "HK1_RaumSollFrost", ALL_HZR, "-"),
        ("Heizkurve Steigung HK1", 20, 400, 140, "-", 1, 1, "int", "HK1_Steigung", ALL_HZR,
         "Steigung der Heizkennlinie\\Fußboden 0.3 bis 0.8\\Radiatoren 1.2 bis 1.8"),
        ("Heizkurve Niveau HK1", -200, 200, 0, "K", 1, 0, "int", "HK1_Niveau", ALL_HZR,
         "Parallelverschiebung der Heizkennlinie"),
        ("Vorlauftemperatur maximal HK1", 200, 950, 750, "°C", 1, 0, "int", "HK1_VlMax", ALL_HZR,
         "Begrenzung der Vorlauftemperatur nach oben"),
        ("Vorlauftemperatur minimal HK1", 100, 600, 200, "°C", 1, 0, "int", "HK1_VlMin", ALL_HZR, "-"),
        ("Heizgrenze Tag HK1", 100, 300, 190, "°C", 1, 0, "int", "HK1_HeizgrenzeTag", ALL_HZR,
         "Über dieser Außentemperatur schaltet der Heizkreis ab"),
        ("Heizgrenze Nacht HK1", 50, 300, 100, "°C", 1, 0, "int", "HK1_HeizgrenzeNacht", ALL_HZR, "-"),
        ("Hysterese Vorlauf HK1", 5, 100, 20, "K", 1, 0, "char", "HK1_Hysterese", ALL_HZR,
         "Schaltdifferenz des Vorlaufreglers"),
        ("Pumpennachlauf HK1", 0, 60, 5, "min", 0, 0, "char", "HK1_PumpeNachlauf", ALL_HZR,
         "Nachlaufzeit der Heizkreispumpe", "odd"),
        ("Mischer-Laufzeit HK1", 30, 600, 120, "s", 0, 0, "int", "HK1_MischerLaufzeit", ALL_HZR,
         "Laufzeit des Mischermotors von Auf bis Zu"),
        ("Mischer P-Bereich HK1", 10, 500, 120, "K", 1, 0, "int", "HK1_MischerXp", ALL_HZR, "-"),
        ("Mischer Nachstellzeit HK1", 10, 1800, 180, "s", 0, 0, "int", "HK1_MischerTn", ALL_HZR, "-"),
        ("Schnellaufheizung Dauer HK1", 0, 240, 60, "min", 0, 0, "int", "HK1_Schnellaufheizung", ALL_HZR,
         "0 = keine Schnellaufheizung"),
        ("Optimierung Einschaltzeit HK1", 0, 1, 0, "-", 0, 0, "char", "HK1_Optimierung", ALL_HZR,
         "0 = aus\\1 = Einschaltzeit wird vorverlegt", "oddalone"),
    ]),
    ("Zeitprogramm HK1", ("int", "HK1_ZeitProg", ALL_HZR, SCHALTZEIT_HILFE,
        zeitprog("HK1", [("Mo-Fr", [(600, 830), (1600, 2200)]),
                         ("Sa", [(700, 2300), (2400, 2400)]),
                         ("So", [(800, 2200), (2400, 2400)])]))),
    ("Heizkreis 1", [
        ("Raumfühler Abgleich HK1", -50, 50, 0, "K", 1, 0, "int", "HK1_RaumfuehlerAbgl", ALL_HZR, "-"),
        ("Aufheizanhebung HK1", 0, 200, 50, "K", 1, 0, "int", "HK1_Aufheizanhebung", ALL_HZR,
         "Anhebung des Vorlaufs nach der Absenkzeit"),
        ("Mischerüberhöhung HK1", 0, 200, 50, "K", 1, 0, "int", "HK1_Mischerueberhoehung", KESSEL,
         "Kesselsollwert über dem Vorlaufsollwert"),
        ("Pumpenblockierschutz HK1", 0, 1, 1, "-", 0, 0, "char", "HK1_Blockierschutz", ALL_HZR,
         "Pumpe läuft täglich kurz an"),
        ("Raumthermostat HK1", 0, 2, 0, "-", 0, 0, "char", "HK1_Raumthermostat", ALL_HZR,
         "0 = ohne\\1 = Schaltet ab\\2 = Schaltet auf Nacht", "odd"),
    ]),
    ("Heizkreis 2", [
        ("Betriebsart HK2", 0, 4, 1, "-", 0, 0, "char", "HK2_Betriebsart", HK2,
         "0 = Aus\\1 = Automatik\\2 = Dauernd Tag\\3 = Dauernd Nacht\\4 = Frostschutz"),
        ("Pumpennachlauf HK2", 0, 60, 5, "min", 0, 0, "char", "HK2_PumpeNachlauf", HK2, "-", "odd"),
        ("Raumsollwert Tag HK2", 50, 300, 200, "°C", 1, 0, "int", "HK2_RaumSollTag", HK2, "-"),
        ("Raumsollwert Nacht HK2", 50, 300, 160, "°C", 1, 0, "int", "HK2_RaumSollNacht", HK2, "-"),
        ("Heizkurve Steigung HK2", 20, 400, 60, "-", 1, 1, "int", "HK2_Steigung", HK2,
         "Fußbodenheizung: flache Kennlinie"),
        ("Heizkurve Niveau HK2", -200, 200, -20, "K", 1, 0, "int", "HK2_Niveau", HK2, "-"),
        ("Vorlauftemperatur maximal HK2", 200, 950, 450, "°C", 1, 0, "int", "HK2_VlMax", HK2,
         "Schutz des Estrichs\\nicht über 45.0 °C einstellen"),
        ("Vorlauftemperatur minimal HK2", 100, 600, 200, "°C", 1, 0, "int", "HK2_VlMin", HK2, "-"),
        ("Heizgrenze Tag HK2", 100, 300, 180, "°C", 1, 0, "int", "HK2_HeizgrenzeTag", HK2, "-"),
        ("Mischer-Laufzeit HK2", 30, 600, 150, "s", 0, 0, "int", "HK2_MischerLaufzeit", HK2, "-"),
        ("Hysterese Vorlauf HK2", 5, 100, 20, "K", 1, 0, "char", "HK2_Hysterese", HK2, "-"),
    ]),
    ("Zeitprogramm HK2", ("int", "HK2_ZeitProg", HK2, SCHALTZEIT_HILFE,
        zeitprog("HK2", [("Mo-Fr", [(530, 2130)]), ("Sa", [(630, 2230)]),
                         ("So", [(630, 2200)])]))),
    ("Warmwasser", [
        ("Warmwasser-Sollwert", 300, 700, 500, "°C", 1, 0, "int", "WW_Soll", WW,
         "Speichertemperatur in der Ladezeit"),
        ("Warmwasser-Sollwert reduziert", 100, 600, 400, "°C", 1, 0, "int", "WW_SollReduziert", WW, "-"),
        ("Warmwasser-Hysterese", 10, 200, 50, "K", 1, 0, "char", "WW_Hysterese", WW, "-"),
        ("Ladepumpe Nachlauf", 0, 30, 3, "min", 0, 0, "char", "WW_LadepumpeNachlauf", WW, "-", "odd"),
        ("Ladeüberhöhung", 0, 300, 150, "K", 1, 0, "int", "WW_Ladeueberhoehung", WW,
         "Vorlauf über dem Warmwassersollwert"),
        ("Warmwasservorrang", 0, 2, 1, "-", 0, 0, "char", "WW_Vorrang", WW,
         "0 = kein Vorrang\\1 = absoluter Vorrang\\2 = gleitender Vorrang"),
        ("Zirkulationspumpe Betrieb", 0, 2, 1, "-", 0, 0, "char", "WW_ZirkBetrieb", WW,
         "0 = aus\\1 = nach Zeitprogramm\\2 = dauernd", "odd"),
        ("Legionellenschutz Temperatur", 600, 800, 650, "°C", 1, 0, "int", "WW_LegioTemp", WW, "-"),
        ("Legionellenschutz Wochentag", 0, 7, 3, "-", 0, 0, "char", "WW_LegioTag", WW,
         "0 = aus\\1 = Montag bis 7 = Sonntag"),
        ("Legionellenschutz Startzeit", 0, 2359, 200, "Uhr", 2, 0, "int", "WW_LegioStart", WW, "-"),
        ("Maximale Ladezeit", 0, 240, 120, "min", 0, 0, "int", "WW_MaxLadezeit", WW,
         "0 = ohne Begrenzung"),
        ("Zirkulation Intervall Ein", 0, 60, 10, "min", 0, 0, "int", "WW_ZirkEin", WW, "-"),
        ("Zirkulation Intervall Aus", 0, 60, 20, "min", 0, 0, "int", "WW_ZirkAus", WW, "-"),
    ]),
    ("Zeitprogramm Warmwasser", ("int", "WW_ZeitProg", WW, SCHALTZEIT_HILFE,
        zeitprog("WW", [("Mo-Fr", [(500, 2200)]), ("Sa-So", [(600, 2300)])])
        + zeitprog("Zirk", [("Mo-Fr", [(600, 800)]), ("Sa-So", [(700, 1000)])], "Zirkulation "))),
    ("Fernwärme", [
        ("Primärrücklauf maximal", 300, 700, 500, "°C", 1, 0, "int", "FW_RuecklaufMax", FERN,
         "Rücklaufbegrenzung nach den Vorgaben\\des Fernwärmeversorgers"),
        ("Leistungsbegrenzung", 0, 5000, 1500, "kW", 1, 0, "int", "FW_Leistung", FERN, "-"),
        ("Volumenstrombegrenzung", 0, 9999, 2000, "l/h", 0, 0, "int", "FW_Volumenstrom", FERN, "-"),
        ("Ventil Laufzeit primär", 30, 300, 120, "s", 0, 0, "int", "FW_VentilLaufzeit", FERN, "-"),
    ]),
    ("Kessel", [
        ("Kessel Minimaltemperatur", 300, 700, 400, "°C", 1, 0, "int", "K_TempMin", KESSEL,
         "Schutz gegen Kondensation"),
        ("Kessel Maximaltemperatur", 600, 950, 850, "°C", 1, 0, "int", "K_TempMax", KESSEL, "-"),
        ("Kessel Hysterese", 20, 200, 60, "K", 1, 0, "char", "K_Hysterese", KESSEL, "-"),
        ("Brenner Mindestlaufzeit", 0, 30, 4, "min", 0, 0, "char", "K_BrennerMinLauf", KESSEL,
         "-", "odd"),
        ("Stufe 2 Freigabeverzögerung", 0, 60, 10, "min", 0, 0, "int", "K_Stufe2Verzoegerung", KESSEL, "-"),
        ("Stufe 2 Schaltdifferenz", 0, 200, 40, "K", 1, 0, "int", "K_Stufe2Hysterese", KESSEL, "-"),
        ("Kesselpumpe Nachlauf", 0, 30, 5, "min", 0, 0, "char", "K_PumpeNachlauf", KESSEL, "-"),
        ("Nennleistung Kessel", 0, 10000, 240, "kW", 1, 0, "int", "K_Nennleistung", KESSEL,
         "Für die Leistungsanzeige"),
        ("Abgastemperatur Grenze", 80, 250, 200, "°C", 0, 0, "int", "K_AbgasGrenze", KESSEL,
         "Störmeldung über dieser Abgastemperatur"),
        ("Rücklaufanhebung", 200, 600, 400, "°C", 1, 0, "int", "K_RuecklaufMin", KESSEL, "-"),
        ("Brennerstarts", 0, 99999999, 0, "-", 0, 0, "long", "K_Brennerstarts", KESSEL,
         "Zähler der Brennerstarts\\0 setzt den Zähler zurück"),
        ("Betriebsstunden Brenner", 0, 99999999, 0, "h", 0, 0, "long", "K_BetriebsstundenBrenner", KESSEL, "-"),
        ("Kesseltyp", 0, 3, 0, "-", 0, 0, "char", "K_Typ", KESSEL,
         "0 = Niedertemperatur\\1 = Brennwert\\2 = Festbrennstoff\\3 = Wärmepumpe", "oddalone"),
    ]),
    ("Solar", [
        ("Einschaltdifferenz Solar", 20, 200, 70, "K", 1, 0, "char", "S_DiffEin", SOLAR,
         "Kollektor wärmer als Speicher um diesen Wert\\Pumpe ein"),
        ("Ausschaltdifferenz Solar", 10, 150, 30, "K", 1, 0, "char", "S_DiffAus", SOLAR, "-", "odd"),
        ("Kollektor Maximaltemperatur", 1000, 1600, 1300, "°C", 1, 0, "int", "S_KollektorMax", SOLAR, "-"),
        ("Speicher Maximaltemperatur Solar", 400, 950, 800, "°C", 1, 0, "int", "S_SpeicherMax", SOLAR, "-"),
        ("Kollektor Frostschutzgrenze", -300, 100, 40, "°C", 1, 0, "int", "S_KollektorFrost", SOLAR,
         "Unter diesem Wert läuft die Solarpumpe\\nur ohne Glykol nötig"),
        ("Durchfluss Solarkreis", 0, 3000, 300, "l/h", 0, 0, "int", "S_Durchfluss", SOLAR,
         "Für die Wärmemengenzählung"),
        ("Glykolanteil", 0, 60, 40, "%", 0, 0, "char", "S_Glykol", SOLAR, "-"),
        ("Röhrenkollektorfunktion", 0, 1, 0, "-", 0, 0, "char", "S_Roehrenkollektor", SOLAR, "-", "odd"),
        ("Wärmemenge Solar", 0, 99999999, 0, "kWh", 0, 2, "long", "S_Waermemenge", SOLAR,
         "Gezählte Wärmemenge\\intern in 0.01 kWh"),
        ("Korrektur Wärmemenge", -100000, 100000, 0, "kWh", 1, 1, "long", "S_WaermemengeKorrektur", SOLAR,
         "Wird zur Zählung addiert"),
        ("Pumpendrehzahl minimal Solar", 30, 100, 40, "%", 0, 0, "char", "S_DrehzahlMin", SOLAR, "-"),
        ("Solarvorrang Wartezeit", 0, 120, 20, "min", 0, 0, "int", "S_VorrangWartezeit", SOLAR,
         "So lange wartet der Kessel auf Solarertrag"),
    ]),
    ("Sommer-/Winterbetrieb", [
        ("Umschalttemperatur Sommer", 100, 300, 200, "°C", 1, 0, "int", "SoWi_Sommer", ALL_HZR,
         "Gemittelte Außentemperatur für Sommerbetrieb"),
        ("Umschalttemperatur Winter", 50, 250, 160, "°C", 1, 0, "int", "SoWi_Winter", ALL_HZR, "-"),
        ("Umschaltverzögerung", 0, 72, 24, "h", 0, 0, "char", "SoWi_Umschaltverzoegerung", ALL_HZR, "-"),
        ("Sommer-/Winter-Automatik", 0, 1, 1, "-", 0, 0, "char", "SoWi_Automatik", ALL_HZR,
         "0 = Umschaltung von Hand\\1 = automatisch", "odd"),
        ("Pumpenkick Intervall Sommer", 0, 168, 24, "h", 0, 0, "int", "SoWi_PumpenkickIntervall", ALL_HZR, "-"),
    ]),
    ("Frostschutz", [
        ("Anlagenfrostschutz Außentemperatur", -200, 100, 30, "°C", 1, 0, "int", "F_AussenGrenze", ALL_HZR,
         "Unter dieser Außentemperatur laufen alle Pumpen\\-20.0 bis 10.0 °C"),
        ("Frostschutz Vorlauf minimal", 50, 300, 100, "°C", 1, 0, "int", "F_VorlaufMin", ALL_HZR, "-"),
        ("Frostschutz Verzögerung", 0, 120, 30, "min", 0, 0, "int", "F_Verzoegerung", ALL_HZR, "-"),
        ("Frostschutz Pumpenintervall", 0, 60, 10, "min", 0, 0, "char", "F_PumpenIntervall", ALL_HZR, "-"),
        ("Frostschutz Speicher", 30, 150, 50, "°C", 1, 0, "int", "F_Speicher", WW, "-"),
    ]),
    ("Estrichtrocknung", [
        ("Estrichprogramm", 0, 3, 0, "-", 0, 0, "char", "E_Programm", ALL_HZR,
         "0 = aus\\1 = Funktionsheizen\\2 = Belegreifheizen\\3 = kombiniert"),
        ("Haltezeit Maximaltemperatur", 0, 30, 3, "Tage", 0, 0, "char", "E_Haltezeit", ALL_HZR, "-", "odd"),
        ("Starttemperatur Estrich", 200, 400, 250, "°C", 1, 0, "int", "E_Starttemperatur", ALL_HZR, "-"),
        ("Maximaltemperatur Estrich", 250, 550, 450, "°C", 1, 0, "int", "E_Maximaltemperatur", ALL_HZR, "-"),
        ("Temperaturanstieg pro Tag", 10, 100, 50, "K/d", 1, 0, "int", "E_Anstieg", ALL_HZR, "-"),
        ("Endtemperatur Estrich", 200, 400, 250, "°C", 1, 0, "int", "Estrichtrocknung_Endtemperatur", ALL_HZR,
         "Nach dem Programm hält der Regler diesen Wert\\bis zur Umschaltung auf Automatik"),
        ("Aktueller Programmtag", 0, 60, 0, "Tage", 0, 0, "char", "E_AktuellerTag", ALL_HZR,
         "Wird vom Regler hochgezählt"),
    ]),
    ("Service", [
        ("Fühlerabgleich Außen", -50, 50, 0, "K", 1, 0, "int", "SV_AbglAussen", ALL_HZR,
         "Korrektur des gemessenen Wertes"),
        ("Fühlerabgleich Vorlauf HK1", -50, 50, 0, "K", 1, 0, "int", "SV_AbglVorlaufHK1", ALL_HZR, "-"),
        ("Fühlerabgleich Vorlauf HK2", -50, 50, 0, "K", 1, 0, "int", "SV_AbglVorlaufHK2", HK2, "-"),
        ("Fühlerabgleich Warmwasser", -50, 50, 0, "K", 1, 0, "int", "SV_AbglWarmwasser", WW, "-"),
        ("Betriebsstunden Heizkreispumpe 1", 0, 99999999, 0, "h", 0, 0, "long", "SV_StundenPumpeHK1", ALL_HZR, "-"),
        ("Betriebsstunden Heizkreispumpe 2", 0, 99999999, 0, "h", 0, 0, "long", "SV_StundenPumpeHK2", HK2, "-"),
        ("Wartungsintervall", 0, 60, 12, "-", 0, 0, "char", "SV_Wartungsintervall", ALL_HZR,
         "Monate bis zur nächsten Wartung\\0 = keine Meldung"),
        ("Handbetrieb", 0, 1, 0, "-", 0, 0, "char", "SV_Handbetrieb", ALL_HZR,
         "1 = alle Ausgänge von Hand", "odd"),
        ("Relaistest", 0, 8, 0, "-", 0, 0, "char", "SV_Relaistest", ALL_HZR,
         "0 = aus\\1 bis 8 = Relais schaltet ein"),
        ("Anlagendruck minimal", 50, 200, 100, "bar", 2, 0, "int", "SV_DruckMin", ALL_HZR,
         "Störmeldung unter diesem Druck"),
        ("Anlagendruck maximal", 150, 400, 250, "bar", 2, 0, "int", "SV_DruckMax", ALL_HZR, "-"),
        ("Telefon Service", 0, 0, "0800123456", "-", 0, 0, "string12", "TelefonService", ALL_HZR, "-"),
        ("Servicecode", 0, 0, "SV-1", "-", 0, 0, "string08", "Servicecode", ALL_HZR, "-"),
        ("Werkseinstellung laden", 0, 1, 0, "-", 0, 0, "char", "SV_Werkseinstellung", ALL_HZR,
         "1 = alle Werte auf Werkseinstellung\\Vorsicht!"),
    ]),
]

# Map entries written with 8 hex digits (the map allows 4 or 8).
HZR_WIDE = {"S_Waermemenge", "WW_SaSo_Aus1"}

LFR_ALL = "ZUL ABL WRG"
LFR_AB = "ABL WRG"
LFR_NORUBRIK = ("Anlageart", 0, 2, 0, "-", 0, 0, "int", "AnlagenNummer", LFR_ALL,
                "0 = ZUL Zuluftanlage\\1 = ABL Zu- und Abluft\\2 = WRG mit Wärmerückgewinnung")
LFR = [
    ("Allgemein", [
        ("Anlagenname", 0, 0, "Lüftung Halle 2", "-", 0, 0, "string20", "Anlagenname", LFR_ALL, "-"),
        ("Betriebsart", 0, 3, 1, "-", 0, 0, "char", "L_Betriebsart", LFR_ALL,
         "0 = Aus\\1 = Automatik\\2 = Stufe 1 dauernd\\3 = Stufe 2 dauernd"),
        ("Busadresse", 1, 32, 2, "-", 0, 0, "char", "Busadresse", LFR_ALL, "-", "odd"),
    ]),
    ("Zuluft", [
        ("Zuluft-Sollwert", 100, 350, 200, "°C", 1, 0, "int", "L_ZuluftSoll", LFR_ALL, "-"),
        ("Zuluft minimal", 100, 250, 160, "°C", 1, 0, "int", "L_ZuluftMin", LFR_ALL,
         "Zugluftschutz"),
        ("Zuluft maximal", 200, 400, 350, "°C", 1, 0, "int", "L_ZuluftMax", LFR_ALL, "-"),
        ("Zuluft Hysterese", 5, 50, 10, "K", 1, 0, "char", "L_ZuluftHysterese", LFR_ALL, "-"),
        ("Raum-Zuluft-Kaskade Xp", 10, 200, 40, "K", 1, 0, "int", "L_KaskadeXp", LFR_AB, "-"),
        ("Zuluftfühler Abgleich", -50, 50, 0, "K", 1, 0, "int", "L_ZuluftAbgl", LFR_ALL, "-"),
    ]),
    ("Abluft", [
        ("Abluft-Sollwert", 150, 300, 220, "°C", 1, 0, "int", "L_AbluftSoll", LFR_AB, "-"),
        ("Abluftfeuchte maximal", 30, 90, 65, "%", 0, 0, "char", "L_FeuchteMax", LFR_AB, "-", "oddalone"),
        ("CO2-Grenzwert Abluft", 400, 2000, 1000, "ppm", 0, 0, "int", "L_CO2Grenze", LFR_AB,
         "Über diesem Wert schaltet der Ventilator\\auf Stufe 2"),
        ("Abluft Anlaufverzögerung", 0, 120, 10, "s", 0, 0, "int", "L_AbluftVerzoegerung", LFR_AB, "-"),
    ]),
    ("Ventilatoren", [
        ("Ventilatorstufe 1 Drehzahl", 0, 100, 40, "%", 0, 0, "char", "L_Stufe1", LFR_ALL, "-"),
        ("Ventilatorstufe 2 Drehzahl", 0, 100, 70, "%", 0, 0, "char", "L_Stufe2", LFR_ALL, "-", "odd"),
        ("Ventilatorstufe 3 Drehzahl", 0, 100, 100, "%", 0, 0, "char", "L_Stufe3", LFR_ALL, "-"),
        ("Keilriemenüberwachung", 0, 1, 1, "-", 0, 0, "char", "L_Keilriemen", LFR_ALL,
         "0 = aus\\1 = Störung bei fehlendem Druck", "odd"),
        ("Ventilator Nachlaufzeit", 0, 600, 120, "s", 0, 0, "int", "L_Nachlauf", LFR_ALL,
         "Nachlauf zum Abführen der Heizwärme"),
        ("Umschaltpause Stufen", 0, 60, 5, "s", 0, 0, "int", "L_Umschaltpause", LFR_ALL, "-"),
    ]),
    ("Filter", [
        ("Filterwechsel Intervall", 0, 8760, 2000, "h", 0, 0, "int", "L_FilterIntervall", LFR_ALL,
         "Betriebsstunden bis zur Meldung Filterwechsel\\0 = keine Meldung"),
        ("Betriebsstunden Filter", 0, 99999999, 0, "h", 0, 0, "long", "L_FilterStunden", LFR_ALL,
         "Nach dem Filterwechsel auf 0 setzen"),
        ("Differenzdruck Filter Grenze", 50, 500, 250, "Pa", 0, 0, "int", "L_FilterDruck", LFR_ALL, "-"),
        ("Filtermeldung als Störung", 0, 1, 0, "-", 0, 0, "char", "L_FilterStoerung", LFR_ALL, "-"),
    ]),
    ("Wärmerückgewinnung", [
        ("Frostschutz WRG Fortluft", -100, 50, 20, "°C", 1, 0, "int", "L_WRGFrost", "WRG",
         "Unter dieser Fortlufttemperatur wird abgetaut\\-10.0 bis 5.0 °C"),
        ("Abtaudauer WRG", 0, 60, 10, "min", 0, 0, "int", "L_WRGAbtau", "WRG", "-"),
        ("Bypass Öffnungstemperatur", 100, 300, 220, "°C", 1, 0, "int", "L_BypassTemp", "WRG",
         "Sommerbypass öffnet über diesem Wert"),
        ("Wirkungsgrad Meldegrenze", 0, 100, 50, "%", 0, 0, "char", "L_WRGWirkungsgrad", "WRG", "-"),
        ("Rotordrehzahl minimal", 0, 100, 20, "%", 0, 0, "char", "L_RotorMin", "WRG", "-", "odd"),
    ]),
    ("Nachheizregister", [
        ("Frostschutz Wasser", 50, 150, 80, "°C", 1, 0, "int", "L_NHFrost", LFR_ALL,
         "Rücklauf unter diesem Wert\\Ventil auf und Ventilator aus"),
        ("Ventil Laufzeit", 30, 300, 90, "s", 0, 0, "int", "L_NHVentilLaufzeit", LFR_ALL, "-"),
        ("Pumpe Nachlauf Register", 0, 30, 5, "min", 0, 0, "char", "L_NHPumpeNachlauf", LFR_ALL, "-"),
    ]),
    ("Zeitprogramm", [
        ("Mo-Fr Einschaltzeit", 0, 2400, 600, "Uhr", 2, 0, "int", "L_MoFr_Ein", LFR_ALL, SCHALTZEIT_HILFE),
        ("Mo-Fr Ausschaltzeit", 0, 2400, 1800, "Uhr", 2, 0, "int", "L_MoFr_Aus", LFR_ALL, SCHALTZEIT_HILFE),
        ("Sa-So Einschaltzeit", 0, 2400, 2400, "Uhr", 2, 0, "int", "L_SaSo_Ein", LFR_ALL, SCHALTZEIT_HILFE),
        ("Sa-So Ausschaltzeit", 0, 2400, 2400, "Uhr", 2, 0, "int", "L_SaSo_Aus", LFR_ALL, SCHALTZEIT_HILFE),
    ]),
    ("Service", [
        ("Betriebsstunden Ventilator", 0, 99999999, 0, "h", 0, 0, "long", "L_VentilatorStunden", LFR_ALL, "-"),
        ("Zählerkorrektur Energie", -500000, 500000, 0, "kWh", 0, 2, "long", "L_EnergieKorrektur", LFR_ALL,
         "intern in 0.01 kWh"),
        ("Servicecode", 0, 0, "LFR", "-", 0, 0, "string08", "Servicecode", LFR_ALL, "-"),
        ("Telefon Service", 0, 0, "0800654321", "-", 0, 0, "string12", "TelefonService", LFR_ALL, "-"),
        ("Meldetext Störung", 0, 0, "Lüftung gestört", "-", 0, 0, "string20", "L_Stoertext", LFR_ALL,
         "Text der Störmeldung"),
    ]),
]

KMR_NORUBRIK = ("Anlageart", 0, 0, 0, "-", 0, 0, "int", "AnlagenNummer", "Standard",
                "Der Regler kennt nur eine Anlageart")
KMR = [
    ("Regler", [
        ("Raumsollwert Tag", 50, 300, 210, "°C", 1, 0, "int", "HK1_RaumSollTag", "Standard", "-"),
        ("Raumsollwert Nacht", 50, 300, 170, "°C", 1, 0, "int", "HK1_RaumSollNacht", "Standard", "-"),
        ("Heizkurve Steigung", 20, 400, 120, "-", 1, 1, "int", "HK1_Steigung", "Standard", "-"),
        ("Heizkurve Niveau", -200, 200, 0, "K", 1, 0, "int", "HK1_Niveau", "Standard", "-"),
        ("Vorlauftemperatur maximal", 200, 950, 700, "°C", 1, 0, "int", "HK1_VlMax", "Standard", "-"),
        ("Betriebsart", 0, 4, 1, "-", 0, 0, "char", "HK1_Betriebsart", "Standard",
         "0 = Aus\\1 = Automatik\\2 = Dauernd Tag\\3 = Dauernd Nacht\\4 = Frostschutz"),
        ("Pumpennachlauf", 0, 60, 5, "min", 0, 0, "char", "HK1_PumpeNachlauf", "Standard", "-", "odd"),
        ("Frostschutzgrenze", -200, 100, 30, "°C", 1, 0, "int", "F_AussenGrenze", "Standard", "-"),
    ]),
    ("Zeiten", [
        ("Einschaltzeit", 0, 2400, 600, "Uhr", 2, 0, "int", "KM_Ein", "Standard", SCHALTZEIT_HILFE),
        ("Ausschaltzeit", 0, 2400, 2200, "Uhr", 2, 0, "int", "KM_Aus", "Standard", SCHALTZEIT_HILFE),
    ]),
    ("Service", [
        ("Anlagenname", 0, 0, "Wohnung 3", "-", 0, 0, "string20", "Anlagenname", "Standard", "-"),
        ("Betriebsstunden", 0, 99999999, 0, "h", 0, 0, "long", "KM_Stunden", "Standard", "-"),
        ("Fühlerabgleich Außen", -50, 50, 0, "K", 1, 0, "int", "SV_AbglAussen", "Standard", "-"),
    ]),
]

SIZE = {"long": 4, "int": 2, "char": 1}


class Layout:
    """Hands out addresses: records are 16 bit at even addresses, steps of 2."""

    def __init__(self, start):
        self.cursor = start
        self.last_char_even = None

    def group(self):
        self.cursor = (self.cursor + 0xF) // 0x10 * 0x10
        self.last_char_even = None

    def take(self, nbytes):
        adr = self.cursor
        self.cursor += (nbytes + 1) // 2 * 2
        return adr

    def place(self, typ, placement=None):
        if typ == "char":
            if placement == "odd":
                assert self.last_char_even is not None, "odd char without an even char before it"
                adr, self.last_char_even = self.last_char_even + 1, None
                return adr
            adr = self.take(2)
            if placement == "oddalone":
                self.last_char_even = None
                return adr + 1
            self.last_char_even = adr
            return adr
        self.last_char_even = None
        if typ.startswith("string"):
            return self.take(int(typ[6:8]))
        return self.take(SIZE[typ])


def expand(groups, start):
    """Yields (Rubrik, param tuple, address, field9 array suffix or None, array base)."""
    lay = Layout(start)
    for rubrik, body in groups:
        lay.group()
        if isinstance(body, tuple):
            typ, var, anlagen, hilfe, elements = body
            base = lay.take(SIZE[typ] * len(elements))
            lay.last_char_even = None
            for k, (name, std, ident) in enumerate(elements):
                p = (name, 0, 2400, std, "Uhr", 2, 0, typ, ident, anlagen, hilfe)
                yield rubrik, p, base + k * SIZE[typ], "%s[%d]" % (var, k), base
            continue
        for p in body:
            placement = p[11] if len(p) > 11 else None
            adr = lay.place(p[7], placement)
            yield rubrik, p[:11], adr, None, adr


def columns(rows):
    """Left-aligned columns, at least two blanks apart; the last column is not padded."""
    widths = [max(len(r[i]) for r in rows) for i in range(len(rows[0]) - 1)]
    out = []
    for r in rows:
        cells = [c.ljust(w + 2) for c, w in zip(r[:-1], widths)] + [r[-1]]
        out.append("".join(cells).rstrip(" "))
    return out


HEADING = ["Rubrik", "Name", "Min", "Max", "Std", "Einheit", "NachKomma", "Skala", "Typ",
           "Adresse", "Ident", "Anlagen", "Hilfetext"]


def def_row(rubrik, p, field9):
    name, mn, mx, std, einheit, nk, skala, typ, ident, anlagen, hilfe = p
    return [rubrik, name, str(mn), str(mx), str(std), einheit, str(nk), str(skala), typ,
            field9, ident, anlagen, hilfe]


def write(path, lines):
    text = "".join(line + "\r\n" for line in lines)
    assert "," not in text and '"' not in text and "\t" not in text, path
    with open(path, "wb") as f:
        f.write(text.encode("cp1252"))


def hex4(n, width=4):
    return "%0*X" % (width, n)


def make_mapped(groups, norubrik, start, inst_adr, wide):
    """Definition rows and map entries of a version with address map."""
    rows = [HEADING, def_row("NoRubrik", norubrik, "AnlagenNr")]
    entries = [(inst_adr, norubrik[8])]
    for rubrik, p, adr, suffix, base in expand(groups, start):
        rows.append(def_row(rubrik, p, suffix or p[8]))
        entries.append((base, p[8]))
    lines = ["Name  Adresse"]
    for adr, ident in sorted(entries, key=lambda e: e[0]):
        text = hex4(adr, 8 if ident in wide else 4)
        if len(ident) > 20 and ident in WRAPPED:
            lines += [ident, text]          # long name alone; its address on the next record
        else:
            lines.append(ident + "  " + text)
    return columns(rows), columns_map(lines)


def columns_map(lines):
    pairs = [l.split("  ") for l in lines]
    w = max(len(p[0]) for p in pairs if len(p) == 2)
    return [p[0] if len(p) == 1 else p[0].ljust(w + 2) + p[1] for p in pairs]


# Names longer than 20 characters written on two records in the map.
WRAPPED = {"Estrichtrocknung_Endtemperatur", "SoWi_Umschaltverzoegerung"}


def make_direct(groups, norubrik, start, inst_adr):
    rows = [HEADING, def_row("NoRubrik", norubrik, hex4(inst_adr))]
    for rubrik, p, adr, _suffix, _base in expand(groups, start):
        rows.append(def_row(rubrik, p, hex4(adr)))
    return columns(rows)


VERSIONS = [
    # VersionNr, AdrDatei, ParamDatei, Anlagearten, Kennung
    ("HZR-012.3", "HZR.ADR", "HZR.PAR", ALL_HZR, "WR"),
    ("LFR-020.1", "-", "LFR.PAR", "ZUL ABL WRG", "SL"),
    ("KMR-003.0", "-", "KMR.PAR", "Standard", "PG"),
]


def main():
    os.makedirs(DEMO, exist_ok=True)
    write(os.path.join(DEMO, "VF.INI"),
          columns([["VersionNr", "AdrDatei", "ParamDatei", "Anlagearten", "Kennung"]]
                  + [list(v) for v in VERSIONS]))
    hzr_defs, hzr_map = make_mapped(HZR, HZR_NORUBRIK, 0x0110, 0x0100, HZR_WIDE)
    write(os.path.join(DEMO, "HZR.PAR"), hzr_defs)
    write(os.path.join(DEMO, "HZR.ADR"), hzr_map)
    write(os.path.join(DEMO, "LFR.PAR"), make_direct(LFR, LFR_NORUBRIK, 0x0100, 0x0080))
    write(os.path.join(DEMO, "KMR.PAR"), make_direct(KMR, KMR_NORUBRIK, 0x0020, 0x0010))


if __name__ == "__main__":
    main()
