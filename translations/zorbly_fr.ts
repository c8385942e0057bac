<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
    <context>
        <name>Application</name>
        <message>
            <source>%1 is already playing.</source>
            <translation>%1 joue déjà.</translation>
        </message>
    </context>
    <context>
        <name>Board</name>
        <message>
            <source>the cheese</source>
            <translation>le fromage</translation>
        </message>
        <message>
            <source>chess board</source>
            <translation>échiquier</translation>
        </message>
        <message>
            <source>white king</source>
            <translation>roi blanc</translation>
        </message>
        <message>
            <source>white queen</source>
            <translation>dame blanche</translation>
        </message>
        <message>
            <source>white rook</source>
            <translation>tour blanche</translation>
        </message>
        <message>
            <source>white bishop</source>
            <translation>fou blanc</translation>
        </message>
        <message>
            <source>white knight</source>
            <translation>cavalier blanc</translation>
        </message>
        <message>
            <source>white pawn</source>
            <translation>pion blanc</translation>
        </message>
        <message>
            <source>black king</source>
            <translation>roi noir</translation>
        </message>
        <message>
            <source>black queen</source>
            <translation>dame noire</translation>
        </message>
        <message>
            <source>black rook</source>
            <translation>tour noire</translation>
        </message>
        <message>
            <source>black bishop</source>
            <translation>fou noir</translation>
        </message>
        <message>
            <source>black knight</source>
            <translation>cavalier noir</translation>
        </message>
        <message>
            <source>black pawn</source>
            <translation>pion noir</translation>
        </message>
        <message>
            <source>empty</source>
            <translation>vide</translation>
        </message>
        <message>
            <source>%1, %2</source>
            <extracomment>What stands on a square, then the square: "white queen, d8"</extracomment>
            <translation>%1, %2</translation>
        </message>
    </context>
    <context>
        <name>CornerModel</name>
        <message>
            <source>%1 could not be read, so its marks were left as they are.</source>
            <translation>%1 n'a pas pu être lu : sa progression reste telle quelle.</translation>
        </message>
        <message>
            <source>%1 is playing now. A child can be removed when the program was started for someone else.</source>
            <translation>%1 est en train de jouer. Un enfant peut être retiré quand le programme a été lancé pour quelqu'un d'autre.</translation>
        </message>
        <message>
            <source>%1 is playing now in another window. A child can be removed when nobody plays for them.</source>
            <translation>%1 joue en ce moment dans une autre fenêtre. Un enfant peut être retiré quand personne ne joue pour lui.</translation>
        </message>
        <message>
            <source>There is no level %1.</source>
            <translation>Il n'y a pas de niveau %1.</translation>
        </message>
        <message>
            <source>The level could not be kept in %1.</source>
            <translation>Le niveau n'a pas pu être enregistré dans %1.</translation>
        </message>
        <message>
            <source>There are no puzzle books in %1 yet.</source>
            <translation>Il n'y a pas encore de livres de problèmes dans %1.</translation>
        </message>
        <message>
            <source>There is no book %1.</source>
            <translation>Il n'y a pas de livre %1.</translation>
        </message>
        <message>
            <source>There is no %1 in %2 yet, so there are no marks to reset.</source>
            <translation>Il n'y a pas encore de %1 dans %2 : aucune progression à effacer.</translation>
        </message>
    </context>
    <context>
        <name>Gate</name>
        <message>
            <source>Type the number %1 in digits</source>
            <translation>Tapez le nombre %1 en chiffres</translation>
        </message>
    </context>
    <context>
        <name>Prompts</name>
        <message>
            <source>Progress cannot be saved: there is no home folder this program may write to, so the installed puzzle books are played as they are.</source>
            <translation>La progression ne peut pas être enregistrée : il n'y a pas de dossier personnel où ce programme peut écrire. Les livres de problèmes installés sont joués tels quels.</translation>
        </message>
        <message>
            <source> One Rook</source>
            <translation> Une tour</translation>
        </message>
        <message>
            <source>Setting piece move speed...</source>
            <translation>Je règle la vitesse...</translation>
        </message>
        <message>
            <source>Zorbly Chess</source>
            <translation>Zorbly Chess</translation>
        </message>
        <message>
            <source>Done</source>
            <translation>Réussi</translation>
        </message>
        <message>
            <source>new</source>
            <translation>nouveau</translation>
        </message>
        <message>
            <source>Reset?</source>
            <translation>Tout recommencer ?</translation>
        </message>
        <message>
            <source>It is Cheese-mate! Click on the board!</source>
            <translation>Fromage et mat ! Clique sur l'échiquier !</translation>
        </message>
        <message>
            <source> Try again!</source>
            <translation> Essaie encore !</translation>
        </message>
        <message>
            <source>No puzzles. Load a different book</source>
            <translation>Pas de problèmes. Prends un autre livre.</translation>
        </message>
        <message>
            <source>Reset Cancelled</source>
            <translation>Rien n'a changé.</translation>
        </message>
        <message>
            <source>Re-setting all moves. Please wait...</source>
            <translation>On remet tout en place...</translation>
        </message>
        <message>
            <source>Hooray! Let's do it again!</source>
            <translation>Hourra ! On recommence !</translation>
        </message>
        <message>
            <source> One Knight</source>
            <translation> Un cavalier</translation>
        </message>
        <message>
            <source> One Bishop too</source>
            <translation> Un fou aussi</translation>
        </message>
        <message>
            <source> One Queen</source>
            <translation> Une dame</translation>
        </message>
        <message>
            <source> And one King</source>
            <translation> Et un roi</translation>
        </message>
        <message>
            <source> Another Bishop true</source>
            <translation> Encore un fou, c'est vrai</translation>
        </message>
        <message>
            <source> And there is a Pawn</source>
            <translation> Et voici un pion</translation>
        </message>
        <message>
            <source> another Pawn...</source>
            <translation> encore un pion...</translation>
        </message>
        <message>
            <source> another Pawn</source>
            <translation> encore un pion</translation>
        </message>
        <message>
            <source> another Pawn makes four</source>
            <translation> encore un pion, ça fait quatre</translation>
        </message>
        <message>
            <source>  another Pawn</source>
            <translation>  encore un pion</translation>
        </message>
        <message>
            <source>   another Pawn</source>
            <translation>   encore un pion</translation>
        </message>
        <message>
            <source>    another Pawn</source>
            <translation>    encore un pion</translation>
        </message>
        <message>
            <source>     another Pawn</source>
            <translation>     encore un pion</translation>
        </message>
        <message>
            <source> Now you have set-up a chess board!</source>
            <translation> Ton échiquier est prêt !</translation>
        </message>
        <message>
            <source> Click on the piece that eats the cheese!</source>
            <translation> Clique la pièce qui mange le fromage !</translation>
        </message>
        <message>
            <source> Great!</source>
            <translation> Bravo !</translation>
        </message>
    </context>
    <context>
        <name>PuzzleWindow</name>
        <message>
            <source>&amp;Grown-ups...</source>
            <translation>Pour les &amp;adultes...</translation>
        </message>
    </context>
    <context>
        <name>ReportSource</name>
        <message>
            <source>two moves</source>
            <translation>deux coups</translation>
        </message>
        <message>
            <source>knight/bishop</source>
            <translation>cavalier/fou</translation>
        </message>
        <message>
            <source>two pieces</source>
            <translation>deux pièces</translation>
        </message>
        <message>
            <source>queen</source>
            <translation>dame</translation>
        </message>
        <message>
            <source>rook</source>
            <translation>tour</translation>
        </message>
    </context>
    <context>
        <name>Roster</name>
        <message>
            <source>The folder %1 cannot be made.</source>
            <translation>Le dossier %1 ne peut pas être créé.</translation>
        </message>
        <message>
            <source>The list of children cannot be written to %1 (%2).</source>
            <translation>La liste des enfants ne peut pas être enregistrée dans %1 (%2).</translation>
        </message>
        <message>
            <source>A name is a first name of letters, up to %1 of them.</source>
            <translation>Un nom est un prénom fait de lettres, %1 au plus.</translation>
        </message>
        <message>
            <source>There is already a child called %1.</source>
            <translation>Il y a déjà un enfant qui s'appelle %1.</translation>
        </message>
        <message>
            <source>There is no picture called %1.</source>
            <translation>Il n'y a pas d'image nommée %1.</translation>
        </message>
        <message>
            <source>There is no child called %1.</source>
            <translation>Il n'y a pas d'enfant qui s'appelle %1.</translation>
        </message>
        <message>
            <source>The folder %1 cannot be moved to the trash (%2).</source>
            <translation>Le dossier %1 ne peut pas être mis à la corbeille (%2).</translation>
        </message>
        <message>
            <source>The trash in %1 cannot be emptied.</source>
            <translation>La corbeille de %1 ne peut pas être vidée.</translation>
        </message>
        <message>
            <source>There is no %1 in the trash.</source>
            <translation>Il n'y a pas de %1 dans la corbeille.</translation>
        </message>
        <message>
            <source>The folder %1 cannot be moved back from the trash.</source>
            <translation>Le dossier %1 ne peut pas être récupéré de la corbeille.</translation>
        </message>
    </context>
    <context>
        <name>zorbly::ChildDialog</name>
        <message>
            <source>Add a child</source>
            <translation>Ajouter un enfant</translation>
        </message>
        <message>
            <source>Rename %1</source>
            <translation>Renommer %1</translation>
        </message>
        <message>
            <source>A picture for %1</source>
            <translation>Une image pour %1</translation>
        </message>
        <message>
            <source>First name:</source>
            <translation>Prénom :</translation>
        </message>
        <message>
            <source>Picture:</source>
            <translation>Image :</translation>
        </message>
        <message>
            <source>OK</source>
            <translation>OK</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>Annuler</translation>
        </message>
    </context>
    <context>
        <name>zorbly::CornerWindow</name>
        <message>
            <source>Grown-ups' corner</source>
            <translation>Coin des adultes</translation>
        </message>
        <message>
            <source>Children</source>
            <translation>Enfants</translation>
        </message>
        <message>
            <source>Add a child...</source>
            <translation>Ajouter un enfant...</translation>
        </message>
        <message>
            <source>Rename...</source>
            <translation>Renommer...</translation>
        </message>
        <message>
            <source>Picture...</source>
            <translation>Image...</translation>
        </message>
        <message>
            <source>Remove...</source>
            <translation>Retirer...</translation>
        </message>
        <message>
            <source>Empty the trash...</source>
            <translation>Vider la corbeille...</translation>
        </message>
        <message>
            <source>The first book</source>
            <translation>Le premier livre</translation>
        </message>
        <message>
            <source>Level %1</source>
            <translation>Niveau %1</translation>
        </message>
        <message>
            <source>Reset all marks...</source>
            <translation>Effacer toute la progression...</translation>
        </message>
        <message>
            <source>Book %1</source>
            <translation>Livre %1</translation>
        </message>
        <message>
            <source>Reset this book's marks...</source>
            <translation>Effacer la progression de ce livre...</translation>
        </message>
        <message>
            <source>Report...</source>
            <translation>Bilan...</translation>
        </message>
        <message>
            <source>Puzzles:</source>
            <translation>Problèmes :</translation>
        </message>
        <message>
            <source>For everyone</source>
            <translation>Pour tous</translation>
        </message>
        <message>
            <source>Glide speed...</source>
            <translation>Vitesse des pièces...</translation>
        </message>
        <message>
            <source>Voice</source>
            <translation>Voix</translation>
        </message>
        <message>
            <source>Music</source>
            <translation>Musique</translation>
        </message>
        <message>
            <source>Sound effects</source>
            <translation>Bruitages</translation>
        </message>
        <message>
            <source>Full screen</source>
            <translation>Plein écran</translation>
        </message>
        <message>
            <source>Lock (closing, Reset, Speed and FeedBack ask a grown-up)</source>
            <translation>Sécurité enfants (fermer, Recommencer, Vitesse, Votre avis)</translation>
        </message>
        <message>
            <source>Go on to the next level when a level is done</source>
            <translation>Passer au niveau suivant quand un niveau est fini</translation>
        </message>
        <message>
            <source>Close</source>
            <translation>Fermer</translation>
        </message>
        <message>
            <source>%1 now plays %2.</source>
            <translation>%1 passe à « %2 ».</translation>
        </message>
        <message>
            <source>No child chosen</source>
            <translation>Aucun enfant choisi</translation>
        </message>
        <message>
            <source>The player with no child chosen</source>
            <translation>Joueur sans enfant choisi</translation>
        </message>
        <message>
            <source>Puzzles for %1</source>
            <translation>Problèmes pour %1</translation>
        </message>
        <message>
            <source>Puzzles when no child is chosen</source>
            <translation>Problèmes sans enfant choisi</translation>
        </message>
        <message>
            <source>%1 was added.</source>
            <translation>%1 a rejoint la liste.</translation>
        </message>
        <message>
            <source>%1 is now called %2.</source>
            <translation>%1 s'appelle maintenant %2.</translation>
        </message>
        <message>
            <source>%1 has a new picture.</source>
            <translation>%1 a une nouvelle image.</translation>
        </message>
        <message>
            <source>Remove %1? Their books and marks are kept in the trash until it is emptied.</source>
            <translation>Retirer %1 ? Ses livres et sa progression restent dans la corbeille jusqu'à ce qu'elle soit vidée.</translation>
        </message>
        <message>
            <source>%1 was removed; their books are in the trash.</source>
            <translation>%1 n'est plus dans la liste ; ses livres sont dans la corbeille.</translation>
        </message>
        <message>
            <source>Empty the trash? The books and marks of the children removed are then gone for good.</source>
            <translation>Vider la corbeille ? Les livres et la progression des enfants retirés seront alors perdus pour de bon.</translation>
        </message>
        <message>
            <source>The trash is empty.</source>
            <translation>La corbeille est vide.</translation>
        </message>
        <message>
            <source>Reset all marks when no child is chosen? Every puzzle starts again as not done.</source>
            <translation>Effacer toute la progression sans enfant choisi ? Chaque problème redevient à faire.</translation>
        </message>
        <message>
            <source>Reset all of %1's marks? Every puzzle starts again as not done.</source>
            <translation>Effacer toute la progression pour %1 ? Chaque problème redevient à faire.</translation>
        </message>
        <message>
            <source>All marks of %1 were reset.</source>
            <translation>Toute la progression est effacée : %1.</translation>
        </message>
        <message>
            <source>Reset the marks of book %1 of %2 for %3?</source>
            <translation>Effacer la progression du livre %1 de « %2 » (%3) ?</translation>
        </message>
        <message>
            <source>The marks of book %1 of %2 were reset.</source>
            <translation>Progression du livre %1 effacée : %2.</translation>
        </message>
        <message>
            <source>Bring back...</source>
            <translation>Récupérer...</translation>
        </message>
        <message>
            <source>Bring back a child who was removed, from the trash</source>
            <translation>Récupérer de la corbeille un enfant retiré</translation>
        </message>
        <message>
            <source>There is no child in the trash.</source>
            <translation>Il n'y a aucun enfant dans la corbeille.</translation>
        </message>
        <message>
            <source>%1, removed %2</source>
            <translation>%1, retiré le %2</translation>
        </message>
        <message>
            <source>Bring back:</source>
            <translation>Récupérer :</translation>
        </message>
        <message>
            <source>%1 is back, with their books and marks.</source>
            <translation>%1 est de retour, avec ses livres et ses marques.</translation>
        </message>
        <message>
            <source>Bring back a child</source>
            <translation>Récupérer un enfant</translation>
        </message>
    </context>
    <context>
        <name>zorbly::GateDialog</name>
        <message>
            <source>For grown-ups</source>
            <translation>Pour les adultes</translation>
        </message>
        <message>
            <source>Not quite. Here is another one.</source>
            <translation>Pas tout à fait. En voici un autre.</translation>
        </message>
        <message>
            <source>OK</source>
            <translation>OK</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>Annuler</translation>
        </message>
    </context>
    <context>
        <name>zorbly::ProgressGrid</name>
        <message>
            <source>On</source>
            <translation>N°</translation>
        </message>
        <message>
            <source>click to change</source>
            <translation>cliquer pour changer</translation>
        </message>
    </context>
    <context>
        <name>zorbly::PuzzleWindow</name>
        <message>
            <source>Zorbly Chess</source>
            <translation>Zorbly Chess</translation>
        </message>
    </context>
    <context>
        <name>zorbly::ReportWindow</name>
        <message>
            <source>%1 min</source>
            <translation>%1 min</translation>
        </message>
        <message>
            <source>%1 h %2 min</source>
            <translation>%1 h %2 min</translation>
        </message>
        <message>
            <source>Report</source>
            <translation>Bilan</translation>
        </message>
        <message>
            <source>Report: %1</source>
            <translation>Bilan : %1</translation>
        </message>
        <message>
            <source>Save as PDF...</source>
            <translation>Enregistrer en PDF...</translation>
        </message>
        <message>
            <source>How the puzzles are going</source>
            <translation>Où en sont les problèmes</translation>
        </message>
        <message>
            <source>How %1 is doing</source>
            <translation>Où en est %1</translation>
        </message>
        <message>
            <source>Played on 1 day</source>
            <translation>Joué 1 jour</translation>
        </message>
        <message>
            <source>Played on %1 days</source>
            <translation>Joué %1 jours</translation>
        </message>
        <message>
            <source>1 puzzle done</source>
            <translation>1 problème réussi</translation>
        </message>
        <message>
            <source>%1 puzzles done</source>
            <translation>%1 problèmes réussis</translation>
        </message>
        <message>
            <source>%1, %2 in all; %3.</source>
            <translation>%1, %2 en tout ; %3.</translation>
        </message>
        <message>
            <source>Books</source>
            <translation>Livres</translation>
        </message>
        <message>
            <source>The last four weeks</source>
            <translation>Les quatre dernières semaines</translation>
        </message>
        <message>
            <source>The hardest puzzles</source>
            <translation>Les problèmes les plus durs</translation>
        </message>
        <message>
            <source>Kinds of mate</source>
            <translation>Sortes de mat</translation>
        </message>
        <message>
            <source>Book</source>
            <translation>Livre</translation>
        </message>
        <message>
            <source>At the first try</source>
            <translation>Du premier coup</translation>
        </message>
        <message>
            <source>After a miss</source>
            <translation>Après une erreur</translation>
        </message>
        <message>
            <source>With Show Me</source>
            <translation>Avec « Montre »</translation>
        </message>
        <message>
            <source>Still open</source>
            <translation>À faire</translation>
        </message>
        <message>
            <source>Book %1</source>
            <translation>Livre %1</translation>
        </message>
        <message>
            <source>%1, book %2</source>
            <translation>%1, livre %2</translation>
        </message>
        <message>
            <source>Minutes played</source>
            <translation>Minutes de jeu</translation>
        </message>
        <message>
            <source>minutes</source>
            <translation>minutes</translation>
        </message>
        <message>
            <source>Puzzles done</source>
            <translation>Problèmes réussis</translation>
        </message>
        <message>
            <source>puzzles</source>
            <translation>problèmes</translation>
        </message>
        <message>
            <source>None yet: every puzzle played so far was found at the first try.</source>
            <translation>Aucun pour l'instant : chaque problème joué a été trouvé du premier coup.</translation>
        </message>
        <message>
            <source>Book %1, puzzle %2</source>
            <translation>Livre %1, problème %2</translation>
        </message>
        <message>
            <source>1 miss</source>
            <translation>1 erreur</translation>
        </message>
        <message>
            <source>%1 misses</source>
            <translation>%1 erreurs</translation>
        </message>
        <message>
            <source>Show Me once</source>
            <translation>« Montre » une fois</translation>
        </message>
        <message>
            <source>Show Me %1 times</source>
            <translation>« Montre » %1 fois</translation>
        </message>
        <message>
            <source>Kind of mate</source>
            <translation>Sorte de mat</translation>
        </message>
        <message>
            <source>Done</source>
            <translation>Réussis</translation>
        </message>
        <message>
            <source>How it goes</source>
            <translation>Comment ça va</translation>
        </message>
        <message>
            <source>%1 %</source>
            <translation>%1 %</translation>
        </message>
        <message>
            <source>goes well</source>
            <translation>ça va bien</translation>
        </message>
        <message>
            <source>getting there</source>
            <translation>en progrès</translation>
        </message>
        <message>
            <source>needs practice</source>
            <translation>à travailler</translation>
        </message>
        <message>
            <source>The page size cannot be set.</source>
            <translation>La taille de page ne peut pas être choisie.</translation>
        </message>
        <message>
            <source>%1 cannot be written.</source>
            <translation>%1 ne peut pas être écrit.</translation>
        </message>
        <message>
            <source>Zorbly Chess report</source>
            <translation>Bilan Zorbly Chess</translation>
        </message>
        <message>
            <source>%1 report</source>
            <translation>Bilan %1</translation>
        </message>
        <message>
            <source>Save as PDF</source>
            <translation>Enregistrer en PDF</translation>
        </message>
        <message>
            <source>PDF files (*.pdf)</source>
            <translation>Fichiers PDF (*.pdf)</translation>
        </message>
        <message>
            <source>1 line that is not JSON</source>
            <translation>1 ligne qui n'est pas du JSON</translation>
        </message>
        <message>
            <source>%1 lines that are not JSON</source>
            <translation>%1 lignes qui ne sont pas du JSON</translation>
        </message>
        <message>
            <source>1 line from a newer version</source>
            <translation>1 ligne d'une version plus récente</translation>
        </message>
        <message>
            <source>%1 lines from a newer version</source>
            <translation>%1 lignes d'une version plus récente</translation>
        </message>
        <message>
            <source>1 line cut short</source>
            <translation>1 ligne tronquée</translation>
        </message>
        <message>
            <source>%1 lines cut short</source>
            <translation>%1 lignes tronquées</translation>
        </message>
        <message>
            <source>1 line this version does not understand</source>
            <translation>1 ligne que cette version ne comprend pas</translation>
        </message>
        <message>
            <source>%1 lines this version does not understand</source>
            <translation>%1 lignes que cette version ne comprend pas</translation>
        </message>
        <message>
            <source>1 line about a puzzle the books do not have</source>
            <translation>1 ligne sur un problème absent des livres</translation>
        </message>
        <message>
            <source>%1 lines about puzzles the books do not have</source>
            <translation>%1 lignes sur des problèmes absents des livres</translation>
        </message>
        <message>
            <source>Left out of this report from the journal: %1.</source>
            <translation>Du journal, ce bilan laisse de côté : %1.</translation>
        </message>
        <message>
            <source>; </source>
            <translation> ; </translation>
        </message>
        <message>
            <source>Made on %1 by Zorbly Chess %2.</source>
            <translation>Fait le %1 par Zorbly Chess %2.</translation>
        </message>
        <message>
            <source>Playing now: %1. %2</source>
            <translation>Joue en ce moment : %1. %2</translation>
        </message>
        <message>
            <source>Puzzles</source>
            <translation>Problèmes</translation>
        </message>
        <message>
            <source>Solved, not in the journal</source>
            <translation>Réussis, hors du journal</translation>
        </message>
        <message>
            <source>%1 to %2, today on the right: %3 and %4.</source>
            <translation>Du %1 au %2, aujourd'hui à droite : %3 et %4.</translation>
        </message>
    </context>
    <context>
        <name>zorbly::frmAbout</name>
        <message>
            <source>Version %1.%2.%3</source>
            <translation>Version %1.%2.%3</translation>
        </message>
        <message>
            <source>About Zorbly Chess</source>
            <translation>À propos de Zorbly Chess</translation>
        </message>
        <message>
            <source>A Child's Introduction to Chess</source>
            <translation>Les échecs pour les enfants</translation>
        </message>
        <message>
            <source>OK</source>
            <translation>OK</translation>
        </message>
        <message>
            <source>&amp;System Info...</source>
            <translation>&amp;Système...</translation>
        </message>
    </context>
    <context>
        <name>zorbly::frmBrowser</name>
        <message>
            <source>Working...</source>
            <translation>Un instant...</translation>
        </message>
    </context>
    <context>
        <name>zorbly::frmBrowserMain</name>
        <message>
            <source>Zorbly Chess</source>
            <translation>Zorbly Chess</translation>
        </message>
        <message>
            <source>&amp;Back</source>
            <translation>&amp;Retour</translation>
        </message>
        <message>
            <source>Status</source>
            <translation>État</translation>
        </message>
    </context>
    <context>
        <name>zorbly::frmCheese</name>
        <message>
            <source>&amp;File</source>
            <translation>&amp;Fichier</translation>
        </message>
        <message>
            <source>&amp;Exit</source>
            <translation>&amp;Quitter</translation>
        </message>
        <message>
            <source>&amp;Speed</source>
            <translation>&amp;Vitesse</translation>
        </message>
        <message>
            <source>&amp;Options</source>
            <translation>&amp;Options</translation>
        </message>
        <message>
            <source>&amp;FeedBack</source>
            <translation>&amp;Votre avis</translation>
        </message>
        <message>
            <source>&amp;About</source>
            <translation>À &amp;propos</translation>
        </message>
        <message>
            <source>Play Zorbly Chess</source>
            <translation>Jouer à Zorbly</translation>
        </message>
        <message>
            <source>&amp;Opening Song</source>
            <translation>&amp;Générique</translation>
        </message>
        <message>
            <source>&amp;Setup Song</source>
            <translation>&amp;Mise en place</translation>
        </message>
        <message>
            <source>Zorbly Song</source>
            <translation>Chanson Zorbly</translation>
        </message>
    </context>
    <context>
        <name>zorbly::frmDocument</name>
        <message>
            <source>Document %1</source>
            <translation>Document %1</translation>
        </message>
    </context>
    <context>
        <name>zorbly::frmGetSpeed</name>
        <message>
            <source>Options</source>
            <translation>Options</translation>
        </message>
        <message>
            <source>Piece Drag Speed</source>
            <translation>Vitesse des pièces</translation>
        </message>
        <message>
            <source>Seconds to wait</source>
            <translation>Secondes d'attente</translation>
        </message>
        <message>
            <source>&amp;Faster</source>
            <translation>Plus &amp;vite</translation>
        </message>
        <message>
            <source>&amp;Slower</source>
            <translation>Plus &amp;lent</translation>
        </message>
        <message>
            <source>&amp;Default</source>
            <translation>Par &amp;défaut</translation>
        </message>
        <message>
            <source>&amp;Close</source>
            <translation>&amp;Fermer</translation>
        </message>
    </context>
    <context>
        <name>zorbly::frmOpeningSong</name>
        <message>
            <source>Opening Song</source>
            <translation>Chanson du début</translation>
        </message>
        <message>
            <source>Play</source>
            <translation>Lecture</translation>
        </message>
        <message>
            <source>End</source>
            <translation>Fin</translation>
        </message>
    </context>
    <context>
        <name>zorbly::frmPickPiece</name>
        <message>
            <source>&amp;File</source>
            <translation>&amp;Fichier</translation>
        </message>
        <message>
            <source>&amp;Exit</source>
            <translation>&amp;Quitter</translation>
        </message>
        <message>
            <source>&amp;Speed</source>
            <translation>&amp;Vitesse</translation>
        </message>
        <message>
            <source>&amp;Reset</source>
            <translation>&amp;Recommencer</translation>
        </message>
        <message>
            <source>&amp;Print</source>
            <translation>&amp;Imprimer</translation>
        </message>
        <message>
            <source>&amp;Options</source>
            <translation>&amp;Options</translation>
        </message>
        <message>
            <source>&amp;About</source>
            <translation>À &amp;propos</translation>
        </message>
        <message>
            <source>Show Me</source>
            <translation>Montre</translation>
        </message>
        <message>
            <source>Next</source>
            <translation>Suivant</translation>
        </message>
        <message>
            <source>Hide</source>
            <translation>Cacher</translation>
        </message>
    </context>
    <context>
        <name>zorbly::frmSplash</name>
        <message>
            <source>Zorbly Chess</source>
            <translation>Zorbly Chess</translation>
        </message>
        <message>
            <source>Start</source>
            <translation>Jouer</translation>
        </message>
        <message>
            <source>Quit</source>
            <translation>Quitter</translation>
        </message>
        <message>
            <source>For grown-ups</source>
            <translation>Pour les adultes</translation>
        </message>
        <message>
            <source>For grown-ups: add the children who play here, each with a picture to click on</source>
            <translation>Pour les adultes : ajoutez les enfants qui jouent ici, chacun avec une image à cliquer</translation>
        </message>
    </context>
</TS>
