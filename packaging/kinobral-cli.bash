# bash completion for kinobral-cli                              -*- shell-script -*-

_kinobral_cli()
{
    local cur prev words cword
    _init_completion || return

    local commandes="titres fiche ajouter supprimer exporter-fiche importer-fiche rechercher
        statistiques prets preter imprimer exporter-web envoyer sauvegarder restaurer glossaire
        importer-collection exporter-csv exporter-site verifier"
    local champs="Titre= Editeur= Genre= Realisateur= Acteur= Resume= Etoiles= Site= Sortie= Scenario=
        Musique= Langue= Duree= Support= DateSortieDvd= DejaVu= Prete= Multimedia= FormatVideo= Notes=
        Emprunteur= DateEmprunt= Standard= ZoneDvd= Public= Son= Prix= Audio= SousTitres= FormatCinema=
        BlobPicture=@"

    # The command is the first word that is neither an option nor --dossier's value.
    local i commande=""
    for ((i = 1; i < cword; i++)); do
        case ${words[i]} in
            --dossier) ((i++)) ;;
            -*) ;;
            *) commande=${words[i]}; break ;;
        esac
    done

    if [[ -z $commande ]]; then
        case $prev in
            --dossier) _filedir -d; return ;;
        esac
        if [[ $cur == -* ]]; then
            COMPREPLY=($(compgen -W '--dossier --help --aide --version' -- "$cur"))
        else
            COMPREPLY=($(compgen -W "$commandes" -- "$cur"))
        fi
        return
    fi

    case $commande in
        exporter-fiche | importer-fiche) _filedir kbx ;;
        imprimer) _filedir pdf ;;
        exporter-web) _filedir 'htm?(l)' ;;
        sauvegarder | restaurer) _filedir zip ;;
        importer-collection)
            if [[ $prev == --doublons ]]; then
                COMPREPLY=($(compgen -W 'ignorer renommer' -- "$cur"))
            elif [[ $cur == -* ]]; then
                COMPREPLY=($(compgen -W '--doublons' -- "$cur"))
            else
                _filedir 'tc|xml|gcs|csv'
            fi
            ;;
        exporter-csv)
            if [[ $cur == -* ]]; then
                COMPREPLY=($(compgen -W '--tableur' -- "$cur"))
            else
                _filedir csv
            fi
            ;;
        exporter-site) _filedir -d ;;
        ajouter)
            if [[ $cur == BlobPicture=@* ]]; then
                cur=${cur#BlobPicture=@}
                _filedir 'jp?(e)g'
                COMPREPLY=("${COMPREPLY[@]/#/BlobPicture=@}")
            else
                compopt -o nospace
                COMPREPLY=($(compgen -W "$champs" -- "$cur"))
            fi
            ;;
        rechercher) COMPREPLY=($(compgen -W '--et --deja-vu --prete --periode' -- "$cur")) ;;
        envoyer) COMPREPLY=($(compgen -W '--serveur --port --de --utilisateur --delai' -- "$cur")) ;;
    esac
} &&
    complete -F _kinobral_cli kinobral-cli

# ex: filetype=sh
