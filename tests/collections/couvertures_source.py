#!/usr/bin/python3
# Prints "title<TAB>md5 of the cover bytes" for each film of a Tellico file (.tc zip or XML with images
# inline), read with Python's own zip and XML parsers.
import base64, hashlib, sys, zipfile
import xml.etree.ElementTree as ET

chemin = sys.argv[1]
images = {}
if zipfile.is_zipfile(chemin):
    z = zipfile.ZipFile(chemin)
    racine = ET.fromstring(z.read('tellico.xml'))
    for nom in z.namelist():
        if nom.startswith('images/'):
            images[nom[len('images/'):]] = z.read(nom)
else:
    racine = ET.parse(chemin).getroot()
ns = '{http://periapsis.org/tellico/}'
for image in racine.iter(ns + 'image'):
    if image.text:
        images[image.get('id')] = base64.b64decode(image.text)
for entree in racine.iter(ns + 'entry'):
    couverture = entree.find(ns + 'cover')
    if couverture is not None and couverture.text in images:
        print(entree.find(ns + 'title').text + '\t' + hashlib.md5(images[couverture.text]).hexdigest())
