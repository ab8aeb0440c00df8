<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="it_IT">
<context>
    <name>CommandLine</name>
    <message>
        <location filename="../src/app/commandline.cpp" line="25"/>
        <source>Uso: orvalia [--help | --version]

Mostra un versetto della Bibbia a ogni avvio. I versetti escono da un mazzo
mescolato: nessuno torna finché non sono stati mostrati tutti.

  --help     mostra questo aiuto ed esce
  --version  mostra la versione ed esce

Cartella dei dati (versetti VRDAT.VLN, mazzo VCURR.IX, carattere DUT766I.TTF):
  %1
</source>
        <translation>Usage: orvalia [--help | --version]

Shows a verse of the Bible each time it starts. The verses come from a
shuffled deck: none comes back until all of them have been shown.

  --help     show this help and exit
  --version  show the version and exit

Data folder (verses VRDAT.VLN, deck VCURR.IX, font DUT766I.TTF):
  %1
</translation>
    </message>
</context>
<context>
    <name>TAboutBox</name>
    <message>
        <location filename="../src/app/aboutboxaccess.cpp" line="13"/>
        <source>Icona del programma</source>
        <translation>Program icon</translation>
    </message>
    <message>
        <location filename="../src/app/aboutboxaccess.cpp" line="14"/>
        <source>Riconoscimenti</source>
        <translation>Credits</translation>
    </message>
    <message>
        <location filename="../src/app/aboutboxlayout.cpp" line="19"/>
        <source>%1 - versione %2</source>
        <translation>%1 - version %2</translation>
    </message>
    <message>
        <location filename="../src/app/aboutboxlayout.cpp" line="44"/>
        <source>Programma di letture quotidiane di versetti tratti</source>
        <translation>A program of daily readings of verses taken</translation>
    </message>
    <message>
        <location filename="../src/app/aboutboxlayout.cpp" line="45"/>
        <source>dalla Bibbia, la Parola di Dio.</source>
        <translation>from the Bible, the Word of God.</translation>
    </message>
    <message>
        <location filename="../src/app/aboutboxlayout.cpp" line="47"/>
        <source>I versetti vengono mostrati in ordine casuale, e</source>
        <translation>The verses are shown in random order, and</translation>
    </message>
    <message>
        <location filename="../src/app/aboutboxlayout.cpp" line="48"/>
        <source>sono tratti principalmente dal Nuovo Testamento.</source>
        <translation>are taken mainly from the New Testament.</translation>
    </message>
    <message>
        <location filename="../src/app/aboutboxlayout.cpp" line="54"/>
        <source>Copyright © 2026 gli autori di Orvalia</source>
        <translation>Copyright © 2026 the Orvalia authors</translation>
    </message>
    <message>
        <location filename="../src/app/aboutboxlayout.cpp" line="56"/>
        <source>Il testo dei versetti è pubblicato su:</source>
        <translation>The text of the verses is published at:</translation>
    </message>
    <message>
        <location filename="../src/app/aboutboxlayout.cpp" line="59"/>
        <source>Grazie a eBible.org, che diffonde il testo della</source>
        <translation>Thanks to eBible.org, which spreads the text of</translation>
    </message>
    <message>
        <location filename="../src/app/aboutboxlayout.cpp" line="60"/>
        <source>Riveduta in formato digitale: https://ebible.org</source>
        <translation>the Riveduta in digital form: https://ebible.org</translation>
    </message>
    <message>
        <location filename="../src/app/aboutboxlayout.cpp" line="64"/>
        <source>Le citazioni sono tratte dalla seguente traduzione:</source>
        <translation>The quotations are taken from this translation:</translation>
    </message>
    <message>
        <location filename="../src/app/aboutboxlayout.cpp" line="67"/>
        <source>(1927), revisione curata da Giovanni Luzzi,</source>
        <translation>(1927), revised by Giovanni Luzzi,</translation>
    </message>
    <message>
        <location filename="../src/app/aboutboxlayout.cpp" line="68"/>
        <source>di dominio pubblico</source>
        <translation>in the public domain</translation>
    </message>
    <message>
        <location filename="../src/app/aboutboxlayout.cpp" line="70"/>
        <source>Testo digitale ita1927 distribuito da eBible.org</source>
        <translation>Digital text ita1927 distributed by eBible.org</translation>
    </message>
    <message>
        <location filename="../src/app/aboutboxlayout.cpp" line="71"/>
        <source>con il contributo della Società Biblica in Italia:</source>
        <translation>with the help of the Bible Society in Italy:</translation>
    </message>
    <message>
        <location filename="../src/app/aboutboxlayout.cpp" line="72"/>
        <source>452 versetti scelti per il programma</source>
        <translation>452 verses chosen for the program</translation>
    </message>
    <message>
        <location filename="../src/app/aboutboxlayout.cpp" line="73"/>
        <source>e l&apos;intera Bibbia, 31.102 versetti</source>
        <translation>and the whole Bible, 31,102 verses</translation>
    </message>
    <message>
        <location filename="../src/app/aboutboxlayout.cpp" line="75"/>
        <source>Il carattere dei versetti deriva da Gentium Plus</source>
        <translation>The verse font is derived from Gentium Plus</translation>
    </message>
    <message>
        <location filename="../src/app/aboutboxlayout.cpp" line="77"/>
        <source>SIL Open Font License, versione 1.1</source>
        <translation>SIL Open Font License, version 1.1</translation>
    </message>
    <message>
        <location filename="../src/app/aboutboxlayout.cpp" line="85"/>
        <source> Informazioni sul programma</source>
        <translation> About Orvalia</translation>
    </message>
    <message>
        <location filename="../src/app/aboutboxlayout.cpp" line="122"/>
        <source>Questo programma è gratuito.</source>
        <translation>This program is free of charge.</translation>
    </message>
    <message>
        <location filename="../src/app/aboutboxlayout.cpp" line="157"/>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>TAdvice</name>
    <message>
        <location filename="../src/app/advice.cpp" line="28"/>
        <source>La raccolta dei versetti è troppo grande per Orvalia: mettere al suo posto una raccolta più piccola.</source>
        <translation>The verse library is too large for Orvalia: put a smaller library in its place.</translation>
    </message>
    <message>
        <location filename="../src/app/advice.cpp" line="30"/>
        <source>Orvalia legge i versetti da questo file, uno per riga (riferimento, asterisco, testo). Avviato dal menu delle applicazioni o con il comando orvalia, Orvalia vi copia da sé la raccolta predefinita; si può anche copiare lì una raccolta propria.</source>
        <translation>Orvalia reads its verses from this file, one per line (reference, asterisk, text). Started from the applications menu or with the command orvalia, Orvalia puts its default library there by itself; you may also copy a library of your own there.</translation>
    </message>
    <message>
        <location filename="../src/app/advice.cpp" line="37"/>
        <source>Un&apos;altra copia di Orvalia sta usando il mazzo: chiuderla, poi avviare di nuovo Orvalia.</source>
        <translation>Another copy of Orvalia is using the deck: close it, then start Orvalia again.</translation>
    </message>
    <message>
        <location filename="../src/app/advice.cpp" line="40"/>
        <source>Il mazzo deve essere un file a sé: togliere il collegamento che lo rende tutt&apos;uno con la raccolta dei versetti, che resta com&apos;è; al prossimo avvio verrà mescolato un mazzo nuovo.</source>
        <translation>The deck must be a file of its own: remove the link that makes it one with the verse library, which stays as it is; the next start will shuffle a new deck.</translation>
    </message>
    <message>
        <location filename="../src/app/advice.cpp" line="47"/>
        <source>Risolta la causa (il più delle volte un disco pieno), avviare di nuovo Orvalia; finché il mazzo non si può salvare torna lo stesso versetto. Il mazzo si può anche eliminare per cominciare un nuovo giro.</source>
        <translation>Once the cause is put right (most often a full disk), start Orvalia again; until the deck can be saved, the same verse comes back. The deck may also be deleted to start a new round.</translation>
    </message>
    <message>
        <location filename="../src/app/advice.cpp" line="51"/>
        <source>Il mazzo tiene i versetti ancora da mostrare: controllare che la sua cartella si possa scrivere e che il file non sia di sola lettura; finché non si può salvare torna lo stesso versetto. Il mazzo si può anche eliminare per cominciare un nuovo giro.</source>
        <translation>The deck holds the verses still to come: check that its folder can be written to and that the file is not read-only; until it can be saved, the same verse comes back. The deck may also be deleted to start a new round.</translation>
    </message>
    <message>
        <location filename="../src/app/advice.cpp" line="65"/>
        <source>La voce di avvio automatico sta nella cartella %1: controllare che si possa scrivere, poi scegliere di nuovo la voce del menu.</source>
        <translation>The autostart entry lives in the folder %1: check that it can be written to, then choose the menu item again.</translation>
    </message>
    <message>
        <location filename="../src/app/advice.cpp" line="44"/>
        <source>Eliminare il mazzo (o il collegamento) per cominciare un nuovo giro: al prossimo avvio verrà mescolato dalla raccolta dei versetti.</source>
        <translation>Delete the deck (or the link) to start a new round: the next start will shuffle one from the verse library.</translation>
    </message>
    <message>
        <location filename="../src/app/advice.cpp" line="55"/>
        <source>Il mazzo tiene i versetti ancora da mostrare e si può eliminare: al prossimo avvio ne verrà mescolato uno nuovo dalla raccolta dei versetti.</source>
        <translation>The deck holds the verses still to come and may be deleted: the next start will shuffle a new one from the verse library.</translation>
    </message>
</context>
<context>
    <name>TAutostart</name>
    <message>
        <location filename="../src/app/autostart.cpp" line="105"/>
        <source>Mostra un versetto della Bibbia a ogni accesso</source>
        <translation>Shows a Bible verse at every login</translation>
    </message>
</context>
<context>
    <name>TBibleChoice</name>
    <message>
        <location filename="../src/app/biblechoice.cpp" line="171"/>
        <source>La Bibbia «%1» è protetta da una chiave che manca o non vale: la si sblocca con il programma che l&apos;ha installata.</source>
        <translation>The Bible “%1” is locked by a key that is missing or not valid: unlock it with the program that installed it.</translation>
    </message>
    <message>
        <location filename="../src/app/biblechoice.cpp" line="176"/>
        <source>La Bibbia «%1» non dà nessun versetto: il modulo è incompleto o guasto. Installarlo di nuovo può rimediare.</source>
        <translation>The Bible “%1” gives no verse: the module is incomplete or damaged. Installing it again may mend it.</translation>
    </message>
    <message>
        <location filename="../src/app/biblechoice.cpp" line="181"/>
        <source>Non si può scrivere la raccolta di versetti in %1.</source>
        <translation>Cannot write the verse library in %1.</translation>
    </message>
    <message>
        <location filename="../src/app/biblechoice.cpp" line="184"/>
        <source>La Bibbia «%1» non si è potuta leggere: %2</source>
        <translation>The Bible “%1” could not be read: %2</translation>
    </message>
    <message>
        <location filename="../src/app/biblechoice.cpp" line="185"/>
        <source>il programma delle Bibbie si è fermato</source>
        <translation>the Bible helper stopped</translation>
    </message>
</context>
<context>
    <name>Tfm</name>
    <message>
        <location filename="../src/app/fmaccess.cpp" line="64"/>
        <source>Versetto</source>
        <translation>Verse</translation>
    </message>
    <message>
        <location filename="../src/app/fmaccess.cpp" line="65"/>
        <source>Riferimento</source>
        <translation>Reference</translation>
    </message>
    <message>
        <location filename="../src/app/fmaccess.cpp" line="66"/>
        <source>Notizie</source>
        <translation>About</translation>
    </message>
    <message>
        <location filename="../src/app/fmaccess.cpp" line="67"/>
        <source>Chiudi</source>
        <translation>Close</translation>
    </message>
    <message>
        <location filename="../src/app/fmlayout.cpp" line="127"/>
        <source>Mostra informazioni riguardanti l&apos;autore del programma e le fonti citate</source>
        <translation>Shows information about the program&apos;s author and the sources quoted</translation>
    </message>
    <message>
        <location filename="../src/app/fmlayout.cpp" line="142"/>
        <source>Cliccare qui per chiudere questa finestra</source>
        <translation>Click here to close this window</translation>
    </message>
    <message>
        <location filename="../src/app/fmmenu.cpp" line="36"/>
        <source>&amp;Copia il versetto</source>
        <translation>&amp;Copy the verse</translation>
    </message>
    <message>
        <location filename="../src/app/fmmenu.cpp" line="41"/>
        <source>&amp;Mostra a ogni accesso</source>
        <translation>&amp;Show at every login</translation>
    </message>
    <message>
        <location filename="../src/app/fmmenu.cpp" line="49"/>
        <source>Disponibile solo per il programma installato</source>
        <translation>Only available for the installed program</translation>
    </message>
    <message>
        <location filename="../src/app/fmmenu.cpp" line="51"/>
        <source>Mostra un versetto a ogni accesso al computer</source>
        <translation>Shows a verse every time you log in</translation>
    </message>
    <message>
        <location filename="../src/app/fmmenu.cpp" line="64"/>
        <source>&amp;Bibbia</source>
        <translation>&amp;Bible</translation>
    </message>
    <message>
        <location filename="../src/app/fmmenu.cpp" line="73"/>
        <source>&amp;Informazioni sul programma…</source>
        <translation>&amp;About Orvalia…</translation>
    </message>
    <message>
        <location filename="../src/app/fmmenu.cpp" line="79"/>
        <source>C&amp;hiudi</source>
        <translation>C&amp;lose</translation>
    </message>
    <message>
        <location filename="../src/app/fmmenu.cpp" line="114"/>
        <source>%1: versetti scelti</source>
        <translation>%1: chosen verses</translation>
    </message>
    <message>
        <location filename="../src/app/fmmenu.cpp" line="115"/>
        <source>%1: tutta la Bibbia</source>
        <translation>%1: the whole Bible</translation>
    </message>
    <message>
        <location filename="../src/app/fmmenu.cpp" line="123"/>
        <source>Protetta da una chiave che manca</source>
        <translation>Locked by a missing key</translation>
    </message>
</context>
</TS>
